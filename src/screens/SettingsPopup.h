#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/Popup.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace tessel {

class LanguageSelector;
class ToggleSwitch;

// Music, sound effects and reminders on and off, the language, the version and the player's
// identifier, and the two documents.
class SettingsPopup : public Popup {
public:
    void Refresh();
    // The player chose a language (from the selector).
    void OnLanguageChosen(const std::string& id);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    engine::Node* m_musicIconOn = nullptr;
    engine::Node* m_musicIconOff = nullptr;
    engine::Node* m_sfxIconOn = nullptr;
    engine::Node* m_sfxIconOff = nullptr;
    engine::Node* m_notificationsIconOn = nullptr;
    engine::Node* m_notificationsIconOff = nullptr;
    engine::Label* m_versionText = nullptr;
    engine::Label* m_playerIDText = nullptr;
    LanguageSelector* m_languageSelector = nullptr;
    ToggleSwitch* m_musicSwitch = nullptr;
    ToggleSwitch* m_sfxSwitch = nullptr;
    ToggleSwitch* m_notificationsSwitch = nullptr;
    uint64_t m_languageToken = 0;
};

}  // namespace tessel
