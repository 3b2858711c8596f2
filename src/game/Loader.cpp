/*
 * Runs start-up as a state machine driven by Update. SetState does a state's work once, on entry,
 * and restarts the timer; Advance then checks each frame whether that state is finished and makes
 * at most one transition. The order matters: consent is read from the loaded profile, and the
 * managers are initialised only after the main scene has finished loading. The progress shares
 * computed in Awake are combined with the current state's timer or operation to give the bar's
 * value. The requested first screen is kept in statics, so it can be set before any Loader exists.
 */
#include "game/Loader.h"

#include <algorithm>

#include "data/Config.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "services/Services.h"
#include "startup/InitializationManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace tessel {

void Loader::SetFirstScreen(std::string name, std::string mode) {
    // The function-local static registers the reset callback on the first call only, however often
    // a screen is requested.
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "Loader first screen", engine::Singletons::Lifetime::LAUNCH, [] {
            s_firstScreen.clear();
            s_firstMode.clear();
        });
    s_firstScreen = std::move(name);
    s_firstMode = std::move(mode);
}

void Loader::OpenFirstScreen() {
    ScreenManager* screens = ScreenManager::instance;
    if (!screens) return;
    // A name the screen manager does not know is treated like no request, so the player still gets
    // the splash.
    if (!s_firstScreen.empty() && screens->GetProperties(s_firstScreen)) {
        // A screen asked for by name starts where the player stands in that mode.
        if (LevelManager* levels = LevelManager::instance) {
            const auto mode = LevelManager::TryParseMode(s_firstMode);
            // The mode is set before a level is loaded. An empty or unknown mode leaves the level
            // manager's current one in place.
            if (mode) levels->SetMode(*mode);
            // These two screens need a level loaded before they open; the others open without one.
            if (s_firstScreen == "levelSelection" || s_firstScreen == "game") {
                if (mode)
                    levels->LoadMostAdvancedLevel(*mode);
                else
                    levels->LoadMostAdvancedLevel();
            }
        }
        screens->AllowLaunchScreen(s_firstScreen);
        screens->SetScreen(s_firstScreen, true);
        return;
    }
    // Asked with no parameters, keeping its navigation; a build without the first screen stays
    // on the start scene.
    if (screens->GetProperties(FIRST_SCREEN)) screens->SetScreen(FIRST_SCREEN, false);
}

void Loader::Awake() {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    m_loadingStartTime = engine::Clock::UtcNow();
    float total = 0.0f;
    for (float duration : STATE_DURATION)
        total += duration;
    // Each share is the state's duration over the sum, and each start is the sum of the shares
    // before it. The durations add up to 2.95, so INITIALIZING_MANAGERS starts at 0.9 / 2.95 =
    // 0.305 and covers 2.0 / 2.95 = 0.678.
    float start = 0.0f;
    for (size_t i = 0; i < STATE_COUNT; ++i) {
        m_stateProgressStart[i] = start;
        m_stateProgressTotal[i] = STATE_DURATION[i] / total;
        start += m_stateProgressTotal[i];
    }
}

void Loader::Start() {
    // Gives the first Update a real starting point; otherwise its delta would be measured from a
    // default date.
    m_lastUpdateTime = engine::Clock::UtcNow();
    SetState(State::INITIAL);
}

void Loader::Update() {
    // The waits run on the wall clock, not on the game's scaled time.
    const engine::DateTime now = engine::Clock::UtcNow();
    m_timer += static_cast<float>(now.SecondsSince(m_lastUpdateTime));
    m_lastUpdateTime = now;
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
        engine::Application::Quit();
        return;
    }
    Advance();
}

void Loader::Advance() {
    // Only the delay states wait for their duration. Elsewhere it is just a weight for the bar:
    // LOADING_PROFILE has 0.05 but is left on the next frame.
    auto waited = [this](State state) { return m_timer >= STATE_DURATION[Index(state)]; };
    switch (m_state) {
        case State::INITIAL:
            SetState(State::LOADING_CONFIG);
            break;
        case State::LOADING_CONFIG:
            SetState(State::LOADING_CONFIG_DELAY);
            break;
        case State::LOADING_CONFIG_DELAY:
            if (waited(State::LOADING_CONFIG_DELAY)) SetState(State::LOADING_PROFILE);
            break;
        case State::LOADING_PROFILE:
            SetState(State::LOADING_PROFILE_DELAY);
            break;
        case State::LOADING_PROFILE_DELAY:
            if (waited(State::LOADING_PROFILE_DELAY)) SetState(State::INITIALIZING_PLUGINS);
            break;
        case State::INITIALIZING_PLUGINS:
            SetState(State::LOADING_MAIN);
            break;
        case State::LOADING_MAIN:
            // A missing operation counts as finished, so start-up cannot hang here.
            if (!m_mainLoadingStatus || m_mainLoadingStatus->IsDone())
                SetState(State::LOADING_MAIN_DELAY);
            break;
        case State::LOADING_MAIN_DELAY:
            if (waited(State::LOADING_MAIN_DELAY)) SetState(State::INITIALIZING_MANAGERS);
            break;
        case State::INITIALIZING_MANAGERS:
            // Without a main scene there are no managers to wait for.
            if (!InitializationManager::instance || InitializationManager::instance->done())
                SetState(State::INITIALIZING_MANAGERS_DELAY);
            break;
        case State::INITIALIZING_MANAGERS_DELAY:
            if (waited(State::INITIALIZING_MANAGERS_DELAY)) SetState(State::DONE);
            break;
        case State::DONE:
        case State::ERROR:
            break;
    }
}

void Loader::SetState(State state) {
    // The state and timer are reset before the entry work below, so that work already sees the new
    // state.
    m_stateStartTimestamp = engine::Clock::UtcNow();
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::LOADING_CONFIG:
            Config::instance->Load(CONFIG_RESOURCE);
            break;
        case State::LOADING_PROFILE: {
            Profile& profile = *Profile::instance;
            // Loading comes first so the session is added to the stored count, and saving at once
            // keeps it even if the game closes during start-up. The addition stops at the maximum
            // instead of wrapping.
            profile.Load(true);
            profile.meta().SetSessions(Utils::SaturatingAdd(profile.meta().sessions(), 1));
            profile.Save(true);
            break;
        }
        case State::INITIALIZING_PLUGINS:
            StartMobileServices();
            break;
        case State::LOADING_MAIN:
            m_mainLoadingStatus = engine::SceneLoader::LoadAsync(MAIN_SCENE);
            break;
        case State::LOADING_MAIN_DELAY:
        case State::INITIALIZING_MANAGERS_DELAY:
            engine::Application::MemoryCleanup();
            break;
        case State::INITIALIZING_MANAGERS:
            // A failed load is logged but does not stop start-up, which goes on without the
            // managers.
            if (m_mainLoadingStatus && m_mainLoadingStatus->Failed()) {
                engine::Log::Error(
                    "The scene \"Main\" could not be loaded; the game has no managers");
            }
            if (InitializationManager::instance) InitializationManager::instance->Init();
            break;
        case State::DONE:
            // Start-up is over, so the node carrying this Loader is destroyed once the first
            // screen has been requested.
            OpenFirstScreen();
            engine::Node::Destroy(GetNode());
            break;
        case State::INITIAL:
        case State::LOADING_CONFIG_DELAY:
        case State::LOADING_PROFILE_DELAY:
        case State::ERROR:
            break;
    }
}

void Loader::StartMobileServices() {
    // The services are installed by the platform before the game starts.
    if (Profile::instance->player().consentGranted()) {
        // The player accepted the privacy notice earlier.
        if (engine::services::IMediationService* ads = Services::Mediation()) ads->SetConsent(true);
        if (engine::services::INotificationService* reminders = Services::Notifications())
            reminders->SetConsent(true);
    }
}

float Loader::progress() const {
    const size_t s = Index(m_state);
    float value = 0.0f;
    switch (m_state) {
        // The bar is shown full during the last pause, although the shares alone would put its
        // start at about 0.98.
        case State::INITIALIZING_MANAGERS_DELAY:
        case State::DONE:
            value = 1.0f;
            break;
        case State::INITIALIZING_MANAGERS: {
            // The real fraction of managers replaces the timer: half of them done gives 0.305 +
            // 0.678 * 0.5 = 0.644.
            const float managers = InitializationManager::instance
                                       ? InitializationManager::instance->progress()
                                       : 1.0f;
            value = m_stateProgressStart[s] + m_stateProgressTotal[s] * managers;
            break;
        }
        case State::LOADING_MAIN: {
            const float scene = m_mainLoadingStatus ? m_mainLoadingStatus->Progress() : 1.0f;
            value = m_stateProgressStart[s] + m_stateProgressTotal[s] * scene;
            break;
        }
        default:
            value = m_stateProgressStart[s];
            // Skips states of zero duration, which would divide by zero. The clamp keeps a slow
            // frame from running into the next state's share. For example, 0.05 s into
            // LOADING_CONFIG_DELAY the bar is at 0.017 + 0.034 * 0.5 = 0.034.
            if (STATE_DURATION[s] > 0.0f) {
                value +=
                    m_stateProgressTotal[s] * std::clamp(m_timer / STATE_DURATION[s], 0.0f, 1.0f);
            }
            break;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace tessel
