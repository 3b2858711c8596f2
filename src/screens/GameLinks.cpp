/*
 * Forwards text, sound, fade and notification requests to their managers, and gives a harmless
 * answer when a manager does not exist: the key itself as the text, no running fade, no reminders,
 * or simply no action. Callers therefore need no null checks of their own.
 */
#include "screens/GameLinks.h"

#include "audio/SoundEffectManager.h"
#include "localisation/StringManager.h"
#include "services/NotificationManager.h"
#include "ui/Fader.h"

namespace tessel {

std::string GameStrings::Get(const std::string& key) {
    if (StringManager::instance) {
        if (auto text = StringManager::instance->GetString(key)) return *text;
    }
    return key;
}

std::string GameStrings::FormatList(const std::string& key, std::span<const FormatArg> args) {
    if (StringManager::instance) {
        // A failed lookup or format falls through to the bare key, without the arguments.
        if (auto text = StringManager::instance->FormatString(key, args)) return *text;
    }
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
    return NotificationManager::instance
               ? static_cast<int>(NotificationManager::instance->notifications().size())
               : 0;
}
void GameNotifications::Clear() {
    // Empties the manager's own list, so a following Received returns 0.
    if (NotificationManager::instance) NotificationManager::instance->notifications().clear();
}

}  // namespace tessel
