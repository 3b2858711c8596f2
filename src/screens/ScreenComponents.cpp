/*
 * Links component types to the names that templates use for them, in one call that has to come
 * before a template naming one of them is built.
 */
#include "screens/ScreenComponents.h"

#include "engine/Templates.h"
#include "screens/GenericPopup.h"
#include "screens/LevelSelectionScreen.h"
#include "screens/MainScreen.h"
#include "screens/SettingsPopup.h"
#include "screens/SplashScreen.h"
#include "screens/WorldLockedPopup.h"
#include "screens/WorldSelectionScreen.h"

namespace tessel {

void RegisterScreenComponents() {
    // The string is the key, independent of the class name: renaming the class leaves it valid,
    // while changing the string breaks templates that use it.
    engine::Templates::Register<SplashScreen>("SplashScreen");
    engine::Templates::Register<MainScreen>("MainScreen");
    engine::Templates::Register<WorldSelectionScreen>("WorldSelectionScreen");
    engine::Templates::Register<LevelSelectionScreen>("LevelSelectionScreen");
    engine::Templates::Register<WorldLockedPopup>("WorldLockedPopup");
    engine::Templates::Register<SettingsPopup>("SettingsPopup");
    engine::Templates::Register<GenericPopup>("GenericPopup");
    engine::Templates::Register<DebugPopup>("DebugPopup");
}

}  // namespace tessel
