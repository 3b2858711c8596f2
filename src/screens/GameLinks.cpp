#include "screens/GameLinks.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "localisation/StringManager.h"
#include "progress/GachaManager.h"

namespace tessel {

std::string GameStrings::Get(const std::string& key) {
    if (StringManager::instance) {
        if (auto text = StringManager::instance->GetString(key)) return *text;
    }
    return key;
}

std::string GameStrings::FormatList(const std::string& key, std::span<const FormatArg> args) {
    if (StringManager::instance) {
        if (auto text = StringManager::instance->FormatString(key, args)) return *text;
    }
    return key;
}

int GameSettings::LevelsPerGacha() {
    return GachaManager::LevelsPerGacha();
}

void PlayEffect(const std::string& id) {
    if (SoundEffectManager::instance) SoundEffectManager::instance->Play(id);
}

}  // namespace tessel
