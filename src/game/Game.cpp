#include "game/Game.h"

#include "audio/AudioComponents.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "localisation/LocalisationComponents.h"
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
    RegisterLocalisationComponents();
    RegisterUiComponents();
    RegisterPlayComponents();
}

void Boot(const std::string& firstScene) {
    RegisterGameComponents();
    if (!engine::SceneLoader::Load(firstScene)) {
        engine::Log::Error("The scene '" + firstScene + "' could not be loaded");
    }
}

}  // namespace tessel
