#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "services/ServiceComponents.h"

namespace tessel {

void RegisterGameComponents() {
    RegisterAudioComponents();
    RegisterServiceComponents();
}

void Boot(const std::string& firstScene) {
    RegisterGameComponents();
    if (!engine::SceneLoader::Load(firstScene)) {
        engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    }
}

}  // namespace tessel
