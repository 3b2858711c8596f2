#include "screens/GameLinks.h"

#include "audio/SoundEffectManager.h"
#include "ui/Fader.h"

namespace tessel {

std::string GameStrings::Get(const std::string& key) {
    return key;
}

void PlayEffect(const std::string& id) {
    if (SoundEffectManager::instance) SoundEffectManager::instance->Play(id);
}

void GameFade::FadeIn(float duration) {
    if (Fader* fader = Fader::instance()) fader->FadeIn(duration);
}
void GameFade::FadeOut(float duration) {
    if (Fader* fader = Fader::instance()) fader->FadeOut(duration);
}
bool GameFade::Animating() {
    const Fader* fader = Fader::instance();
    return fader && fader->animating();
}

int GameNotifications::Received() {
    return 0;
}
void GameNotifications::Clear() {}

}  // namespace tessel
