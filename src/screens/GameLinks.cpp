#include "screens/GameLinks.h"

#include "audio/SoundEffectManager.h"
#include "localisation/StringManager.h"

namespace tessel {

std::string GameStrings::Get(const std::string& key) {
    if (StringManager::instance) {
        if (auto text = StringManager::instance->GetString(key)) return *text;
    }
    return key;
}

void PlayEffect(const std::string& id) {
    if (SoundEffectManager::instance) SoundEffectManager::instance->Play(id);
}

}  // namespace tessel
