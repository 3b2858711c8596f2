#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "play/PlayComponents.h"
#include "progress/ProgressComponents.h"
#include "services/ServiceComponents.h"
#include "startup/StartupComponents.h"
#include "ui/UiComponents.h"

namespace tessel {

void RegisterGameComponents() {
    RegisterStartupComponents();
    RegisterProgressComponents();
    RegisterAudioComponents();
    RegisterServiceComponents();
    RegisterUiComponents();
    RegisterPlayComponents();
}

engine::Scene* Boot(const std::string& firstScene) {
    RegisterGameComponents();
    engine::Scene* scene = engine::SceneLoader::Load(firstScene);
    if (!scene) engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    return scene;
}

}  // namespace tessel
