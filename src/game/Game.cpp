#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "game/Loader.h"
#include "game/LoadingUI.h"
#include "generator/workbench/WorkbenchComponents.h"
#include "localisation/LocalisationComponents.h"
#include "play/PlayComponents.h"
#include "progress/ProgressComponents.h"
#include "screens/GameComponents.h"
#include "screens/ScreenComponents.h"
#include "services/ServiceComponents.h"
#include "startup/StartupComponents.h"
#include "ui/UiComponents.h"

namespace tessel {

void RegisterGameComponents() {
    RegisterStartupComponents();
    RegisterProgressComponents();
    RegisterAudioComponents();
    RegisterServiceComponents();
    RegisterLocalisationComponents();
    RegisterUiComponents();
    RegisterPlayComponents();
    RegisterGameScreenComponents();
    RegisterScreenComponents();
    RegisterWorkbenchComponents();
    // The boot components know every subsystem, so they are registered here, above them all.
    engine::Templates::Register<Loader>("Loader");
    engine::Templates::Register<LoadingUI>("LoadingUI");
}

engine::Scene* Boot(const std::string& firstScene) {
    RegisterGameComponents();
    // The game's frame rate holds from the first frame, whichever scene comes first (the play
    // screen and the gallery never pass through the start-up loader).
    engine::Time::SetTargetFrameRate(Loader::TARGET_FRAME_RATE);
    engine::Scene* scene = engine::SceneLoader::Load(firstScene);
    if (!scene) engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    return scene;
}

}  // namespace tessel
