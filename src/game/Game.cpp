#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "services/ServiceComponents.h"
#include "ui/UiComponents.h"

namespace tessel {

void RegisterGameComponents() {
    RegisterAudioComponents();
    RegisterServiceComponents();
    RegisterUiComponents();
}

void Boot(const std::string& firstScene) {
    RegisterGameComponents();
    if (!engine::SceneLoader::Load(firstScene)) {
        engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    }
}

}  // namespace tessel
