#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "play/PlayComponents.h"
#include "progress/ProgressComponents.h"
#include "screens/GameComponents.h"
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
    RegisterGameScreenComponents();
}

void Boot(const std::string& firstScene) {
    RegisterGameComponents();
    if (!engine::SceneLoader::Load(firstScene)) {
        engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    }
}

}  // namespace tessel
