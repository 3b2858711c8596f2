/*
 * Shows the profile's settings and writes the player's changes back. The profile holds the truth:
 * a toggle changes the stored value there, a new volume also goes to its manager, and after
 * saving, Refresh redraws the icons and switches from what is stored. Buttons and switches both
 * end in OnButtonClicked, told apart by name. The language takes its own path, from the selector's
 * event to OnLanguageChosen, and is listened to only between OnShow and OnHide.
 */
#include "screens/SettingsPopup.h"

#include "audio/MusicManager.h"
#include "audio/SoundEffectManager.h"
#include "engine/Application.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "localisation/LanguageSelector.h"
#include "localisation/StringManager.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "screens/ScreenServices.h"
#include "services/AnalyticsManager.h"
#include "services/Services.h"
#include "ui/widgets/MenuText.h"
#include "ui/widgets/ToggleSwitch.h"
#include "util/Utils.h"

namespace tessel {

namespace {
void Report(const std::string& event, bool state) {
    ScreenServices::Report(event, "state", state);
}
// Either icon or the switch may be missing; of a full pair exactly one icon is left active.
void ShowPair(engine::Node* on, engine::Node* off, ToggleSwitch* toggle, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
    // A switch already sliding towards the value is left to finish its slide.
    if (toggle && toggle->isOn() != isOn) toggle->Set(isOn);
}
}  // namespace

void SettingsPopup::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindObject(m_musicIconOn, "MusicIconOn", root);
    Utils::BindObject(m_musicIconOff, "MusicIconOff", root);
    Utils::BindObject(m_sfxIconOn, "SFXIconOn", root);
    Utils::BindObject(m_sfxIconOff, "SFXIconOff", root);
    Utils::BindObject(m_notificationsIconOn, "NotificationsIconOn", root);
    Utils::BindObject(m_notificationsIconOff, "NotificationsIconOff", root);
    Utils::BindComponent(m_versionText, "VersionText", root);
    Utils::BindComponent(m_playerIDText, "PlayerIDText", root);
    Utils::BindComponent(m_languageSelector, "LanguageSelector", root);
    if (m_languageSelector) m_languageSelector->Init();
    // The switches act as the buttons of their names.
    const auto bindSwitch = [&](ToggleSwitch*& field, const char* name) {
        Utils::BindComponent(field, name, root);
        if (!field) return;
        // The name must match a branch in OnButtonClicked, or a press would fall through to the
        // last one and close the popup.
        field->onPressed.Subscribe(*this, [this, name = std::string(name)] { OnClick(name); });
    };
    bindSwitch(m_musicSwitch, "ButtonMusic");
    bindSwitch(m_sfxSwitch, "ButtonSFX");
    bindSwitch(m_notificationsSwitch, "ButtonNotifications");
}

void SettingsPopup::OnShow(const Param&) {
    if (m_languageSelector) {
        // The token is kept for OnHide; without the unsubscribe there, each further showing would
        // add one more call of OnLanguageChosen per choice.
        m_languageToken = m_languageSelector->onValueChanged.Subscribe(
            *this, [this](const std::string& id) { OnLanguageChosen(id); });
        m_languageSelector->Set(Profile::instance->settings().general().language());
    }
    Refresh();
}

void SettingsPopup::OnHide() {
    if (m_languageSelector) m_languageSelector->onValueChanged.Unsubscribe(&m_languageToken);
}

void SettingsPopup::OnLanguageChosen(const std::string& id) {
    StringManager* strings = StringManager::instance;
    if (!strings) return;
    ProfileSettings::General& general = Profile::instance->settings().general();
    // Reported before SetLanguage, while the profile still gives the old language for "from".
    ScreenServices::Report("languageChanged", "from", general.language(), "to", id);
    strings->LoadLanguage(id);
    // What the manager names as current after loading is stored, not the requested id, so the
    // profile follows the language actually in use.
    general.SetLanguage(strings->currentLanguageID());
    Profile::instance->Save();
    Refresh();
}

void SettingsPopup::Refresh() {
    if (m_versionText)
        m_versionText->SetText(
            MenuText::Format("settings-popup-version-format", engine::Application::Version()));
    if (m_playerIDText)
        m_playerIDText->SetText(
            MenuText::Format("settings-popup-id-format", AnalyticsManager::userID()));
    const ProfileSettings& settings = Profile::instance->settings();
    ShowPair(m_musicIconOn, m_musicIconOff, m_musicSwitch, settings.audio().musicVolume() > 0.0f);
    ShowPair(m_sfxIconOn, m_sfxIconOff, m_sfxSwitch, settings.audio().effectsVolume() > 0.0f);
    ShowPair(m_notificationsIconOn, m_notificationsIconOff, m_notificationsSwitch,
             settings.general().notifications());
    // A device that cannot remind the player is offered no switch for it.
    const engine::services::INotificationService* reminders = Services::Notifications();
    // Done after ShowPair, which has just made one of the two icons active again. With no
    // notification service at all the row stays as it is.
    if (reminders && !reminders->available()) {
        for (engine::Node* node : {m_notificationsIconOn, m_notificationsIconOff})
            if (node) node->SetActive(false);
        if (m_notificationsSwitch) m_notificationsSwitch->GetNode()->SetActive(false);
    }
}

void SettingsPopup::OnUpdate() {
    // No branch of OnButtonClicked bears this name, so escape takes the last one and closes the
    // popup.
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) OnClick("ButtonConfirm");
}

void SettingsPopup::OnButtonClicked(const std::string& name) {
    ProfileSettings& settings = Profile::instance->settings();
    if (name == "ButtonMusic") {
        // A stored 1 gives 0 and counts as off; a stored 0 gives 1 and counts as on.
        const float volume = 1.0f - settings.audio().musicVolume();
        settings.audio().SetMusicVolume(volume);
        MusicManager::instance->volume(volume);
        Report("musicToggled", volume > 0.0f);
    } else if (name == "ButtonSFX") {
        const float volume = 1.0f - settings.audio().effectsVolume();
        settings.audio().SetEffectsVolume(volume);
        SoundEffectManager::instance->volume(volume);
        // Played after the new volume is set, so that the click of switching effects on can be
        // heard.
        MenuSupport::PlayButtonClick();
        Report("sfxToggled", volume > 0.0f);
    } else if (name == "ButtonNotifications") {
        const bool on = !settings.general().notifications();
        settings.general().SetNotifications(on);
        Report("notificationsToggled", on);
    } else if (name == "ButtonTermsAndConditions") {
        MenuSupport::OpenConfiguredAddress("general.termsAndConditionsURL");
        return;
    } else if (name == "ButtonPrivacyPolicy") {
        MenuSupport::OpenConfiguredAddress("general.privacyPolicyURL");
        return;
    } else if (name == "ButtonVersion") {
        // Without its own branch a press on the version would close the popup.
        return;
    } else {
        Close(false);
        return;
    }
    // Only the three toggles get here; the other branches change no setting and have returned.
    Profile::instance->Save();
    Refresh();
}

}  // namespace tessel
