/*
 * Registers the three workbench components with engine::Templates, each under its class name. The
 * keys are plain strings, so renaming a class does not change its key.
 */
#include "generator/workbench/WorkbenchComponents.h"

#include "engine/Templates.h"
#include "generator/workbench/LevelGeneratorScreen.h"
#include "generator/workbench/LevelGeneratorSettingsPopup.h"
#include "generator/workbench/LevelGeneratorStatsPanel.h"

namespace tessel {

void RegisterWorkbenchComponents() {
    engine::Templates::Register<LevelGeneratorScreen>("LevelGeneratorScreen");
    engine::Templates::Register<LevelGeneratorSettingsPopup>("LevelGeneratorSettingsPopup");
    engine::Templates::Register<LevelGeneratorStatsPanel>("LevelGeneratorStatsPanel");
}

}  // namespace tessel
