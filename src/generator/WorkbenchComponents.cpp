/*
 * Registers three level generator classes with engine::Templates, each under a string spelled like
 * its class name; the string is separate, so renaming a class leaves it unchanged.
 */
#include "generator/WorkbenchComponents.h"

#include "engine/Templates.h"
#include "generator/LevelGeneratorScreen.h"
#include "generator/LevelGeneratorSettingsPopup.h"
#include "generator/LevelGeneratorStatsPanel.h"

namespace tessel {

void RegisterWorkbenchComponents() {
    engine::Templates::Register<LevelGeneratorScreen>("LevelGeneratorScreen");
    engine::Templates::Register<LevelGeneratorSettingsPopup>("LevelGeneratorSettingsPopup");
    engine::Templates::Register<LevelGeneratorStatsPanel>("LevelGeneratorStatsPanel");
}

}  // namespace tessel
