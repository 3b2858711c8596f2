/*
 * Runs the opening as a chain of states. SetState does what is due once on entering a state, and
 * Update decides when to move on: after a set time, when the menu fade has ended, or, for the
 * consent panel, not at all, since there only the accept button in OnButtonClicked leads further.
 * Granted consent is saved in the profile, so a later start goes from the short delay straight to
 * fading out. DONE is the end and picks the next screen.
 */
#include "screens/SplashScreen.h"

#include "audio/MusicManager.h"
#include "data/Config.h"
#include "engine/CanvasGroup.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "services/AdvertisingManager.h"
#include "services/Services.h"
#include "ui/framework/MenuFade.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tween/Easing.h"
#include "util/Utils.h"

namespace tessel {

void SplashScreen::OnInit() {
    Utils::BindComponent(m_progressContainer, "ProgressContainer", GetNode());
    Utils::BindObject(m_consentContainer, "ConsentContainer", GetNode());
    if (m_consentContainer) {
        // Looked up inside the consent container, so without that container there is no body and
        // CheckLinks does nothing.
        Utils::BindComponent(m_consentBody, "ConsentBody", m_consentContainer);
        m_consentContainer->SetActive(false);
    }
}

void SplashScreen::OnShow(const Param&) {
    SetState(State::INITIAL);
}

void SplashScreen::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::INITIAL:
            if (m_consentContainer) m_consentContainer->SetActive(false);
            if (m_progressContainer) m_progressContainer->SetAlpha(1.0f);
            MusicManager::instance->CrossFade("loop", 3.0f);
            break;
        case State::PROGRESS_BAR_FADING_OUT_DELAY:
            // Makes the bar fully transparent whatever value the last eased frame left.
            if (m_progressContainer) m_progressContainer->SetAlpha(0.0f);
            break;
        case State::CONSENT_POPUP:
            if (m_consentContainer) m_consentContainer->SetActive(true);
            break;
        case State::FADING_OUT:
            MenuFade::Out(MenuFade::DURATION);
            break;
        case State::DONE: {
            // DONE is reached only through FADING_OUT, so consent is on record before the banner
            // is asked for.
            AdvertisingManager::instance->ShowBanner();
            ScreenManager* screens = ScreenManager::instance;
            if (!screens) break;
            const std::string world =
                Config::instance->GetValue<std::string>("profile.initialWorldID", "");
            LevelManager* levels = LevelManager::instance;
            const bool firstSolved =
                Profile::instance->progress().GetLevelStatus(LevelManager::Mode::BASIC, world, 0) ==
                ProfileProgress::Status::COMPLETED;
            // LoadLevel runs only when the first level is unsolved and there is a manager; if it
            // fails, the player lands on the main screen instead.
            if (!firstSolved && levels && levels->LoadLevel(LevelManager::Mode::BASIC, world, 0)) {
                screens->SetScreen("game", true);
            } else {
                screens->SetScreen("main", true);
            }
            break;
        }
        case State::PROGRESS_BAR_FADING_OUT:
            break;
    }
}

void SplashScreen::Update() {
    m_timer += engine::Time::UnscaledDeltaTime();
    const auto duration = [this] { return STATE_DURATION[static_cast<size_t>(m_state)]; };
    switch (m_state) {
        case State::INITIAL:
            // Set directly, since the next state has nothing to do on entry; the timer restarts so
            // that the first frame's time, however long, is not taken off the fade.
            m_state = State::PROGRESS_BAR_FADING_OUT;
            m_timer = 0.0f;
            break;
        case State::PROGRESS_BAR_FADING_OUT:
            // Half way, at 0.25 of 0.5 seconds, a cubic ease-out is 0.875 done, so the alpha is
            // already down to 0.125.
            if (m_progressContainer)
                m_progressContainer->SetAlpha(
                    Easing::Apply(1.0f, 0.0f, m_timer, duration(), EasingType::OUT_CUBIC));
            if (m_timer >= duration()) SetState(State::PROGRESS_BAR_FADING_OUT_DELAY);
            break;
        case State::PROGRESS_BAR_FADING_OUT_DELAY:
            if (m_timer >= duration())
                SetState(Profile::instance->player().consentGranted() ? State::FADING_OUT
                                                                      : State::CONSENT_POPUP);
            break;
        case State::CONSENT_POPUP:
            CheckLinks();
            break;
        case State::FADING_OUT:
            // The 0 in the duration table is not used here: MenuFade itself tells when it has
            // finished.
            if (!MenuFade::Animating()) SetState(State::DONE);
            break;
        case State::DONE:
            break;
    }
}

void SplashScreen::CheckLinks() {
    if (!m_consentBody || !engine::Input::GetPointerButtonDown(0)) return;
    // Links are told apart by number, so the body text must keep the terms first and the privacy
    // notice second.
    switch (m_consentBody->FindLink(engine::Input::PointerPosition())) {
        case 0:
            MenuSupport::OpenConfiguredAddress("general.termsAndConditionsURL");
            break;
        case 1:
            MenuSupport::OpenConfiguredAddress("general.privacyPolicyURL");
            break;
        default:
            break;
    }
}

void SplashScreen::OnButtonClicked(const std::string& name) {
    if (name != "ButtonAccept") return;
    // Either service may be absent; the consent is still stored in the profile below.
    if (engine::services::IMediationService* ads = Services::Mediation()) ads->SetConsent(true);
    if (engine::services::INotificationService* reminders = Services::Notifications())
        reminders->SetConsent(true);
    Profile::instance->player().SetConsentGranted(true);
    Profile::instance->Save();
    SetState(State::FADING_OUT);
}

}  // namespace tessel
