/*
 * Connects buttons and toggles to the sound manager: each player subscribes to its widget when
 * enabled and unsubscribes when disabled, so a disabled one stays silent.
 */
#include "audio/SoundEffectManager.h"
#include "engine/Node.h"
#include "ui/widgets/MenuButtonSoundPlayer.h"
#include "ui/widgets/MenuToggleSoundPlayer.h"

namespace tessel {

namespace {
// Does nothing while there is no manager.
void PlaySound(const std::string& id, const char* fallback) {
    if (SoundEffectManager::instance)
        SoundEffectManager::instance->Play(id.empty() ? fallback : id);
}
}  // namespace

void MenuButtonSoundPlayer::OnEnable() {
    m_button = GetNode()->GetComponent<engine::Button>();
    // The handler reads m_soundEventID at click time, so a changed id applies without subscribing
    // again.
    if (engine::Button* button = m_button.Get())
        m_token = button->OnClick.Subscribe(
            *this, [this] { PlaySound(m_soundEventID, DEFAULT_SOUND_ID); });
}

void MenuButtonSoundPlayer::OnDisable() {
    if (engine::Button* button = m_button.Get()) button->OnClick.Unsubscribe(&m_token);
    // Cleared even when the button is gone, so no old token survives into the next enable.
    m_token = 0;
}

void MenuToggleSoundPlayer::OnEnable() {
    m_toggle = GetNode()->GetComponent<engine::Toggle>();
    if (engine::Toggle* toggle = m_toggle.Get()) {
        // The new value is ignored: switching on and switching off sound the same.
        m_token = toggle->OnValueChanged.Subscribe(
            *this, [this](bool) { PlaySound(m_soundEventID, DEFAULT_SOUND_EVENT_ID); });
    }
}

void MenuToggleSoundPlayer::OnDisable() {
    if (engine::Toggle* toggle = m_toggle.Get()) toggle->OnValueChanged.Unsubscribe(&m_token);
    m_token = 0;
}

}  // namespace tessel
