#include "screens/SettingsPopup.h"

#include "audio/MusicManager.h"
#include "audio/SoundEffectManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "services/AnalyticsManager.h"
#include "ui/MenuText.h"
#include "util/Utils.h"

namespace tessel {

namespace {
void Report(const std::string& event, bool state) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance)
        analytics->ReportEvent(event, "state", state);
}
void ShowPair(engine::Node* on, engine::Node* off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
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
}

void SettingsPopup::OnShow(const Param&) {
    Refresh();
}

void SettingsPopup::OnHide() {}

void SettingsPopup::Refresh() {
    if (m_versionText)
        m_versionText->SetText(
            MenuText::Format("settings-popup-version-format", engine::Application::Version()));
    if (m_playerIDText)
        m_playerIDText->SetText(
            MenuText::Format("settings-popup-id-format", AnalyticsManager::userID()));
    const ProfileSettings& settings = Profile::instance().settings();
    ShowPair(m_musicIconOn, m_musicIconOff, settings.audio().musicVolume() > 0.0f);
    ShowPair(m_sfxIconOn, m_sfxIconOff, settings.audio().effectsVolume() > 0.0f);
    ShowPair(m_notificationsIconOn, m_notificationsIconOff, settings.general().notifications());
}

void SettingsPopup::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) OnClick("ButtonConfirm");
}

void SettingsPopup::OnButtonClicked(const std::string& name) {
    ProfileSettings& settings = Profile::instance().settings();
    if (name == "ButtonMusic") {
        const float volume = 1.0f - settings.audio().musicVolume();
        settings.audio().SetMusicVolume(volume);
        if (MusicManager* music = MusicManager::instance) music->volume(volume);
        Report("musicToggled", volume > 0.0f);
    } else if (name == "ButtonSFX") {
        const float volume = 1.0f - settings.audio().effectsVolume();
        settings.audio().SetEffectsVolume(volume);
        if (SoundEffectManager* sounds = SoundEffectManager::instance) sounds->volume(volume);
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
        return;
    } else {
        Close(false);
        return;
    }
    Profile::instance().Save();
    Refresh();
}

}  // namespace tessel
