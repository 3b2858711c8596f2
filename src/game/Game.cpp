#include "game/Game.h"

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "progress/ProgressComponents.h"
#include "startup/StartupComponents.h"

namespace tessel {

void RegisterGameComponents() {
    RegisterStartupComponents();
    RegisterProgressComponents();
}

void Boot(const std::string& firstScene) {
    RegisterGameComponents();
    if (!engine::SceneLoader::Load(firstScene)) {
        engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    }
}

}  // namespace tessel
