#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/Config.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class AsyncOperation;
}

namespace tessel {

// Brings the game from launch to its first screen, one step per frame or after a short pause:
// configuration, profile (counting the session), mobile services, the "Main" scene beside the
// start scene, the managers one per frame, then the first screen. Its progress feeds the
// loading bar.
class Loader : public engine::Component {
public:
    enum class State {
        INITIAL = 0,
        LOADING_CONFIG = 1,
        LOADING_CONFIG_DELAY = 2,
        LOADING_PROFILE = 3,
        LOADING_PROFILE_DELAY = 4,
        INITIALIZING_PLUGINS = 5,
        LOADING_MAIN = 6,
        LOADING_MAIN_DELAY = 7,
        INITIALIZING_MANAGERS = 8,
        INITIALIZING_MANAGERS_DELAY = 9,
        DONE = 10,
        ERROR = 11,  // nothing enters it
    };
    static constexpr size_t STATE_COUNT = 12;

    // Nominal seconds of each state: the waits of the delay states and the weights of the bar.
    static constexpr std::array<float, STATE_COUNT> STATE_DURATION = {
        0.0f, 0.05f, 0.1f, 0.05f, 0.1f, 0.05f, 0.5f, 0.05f, 2.0f, 0.05f, 0.0f, 0.0f};
    static constexpr int TARGET_FRAME_RATE = 30;
    static constexpr const char* CONFIG_RESOURCE = Config::RESOURCE;
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* FIRST_SCREEN = "splash";

    bool done() const { return m_state == State::DONE; }
    // The whole bar, 0..1: the shares of the states passed plus the part of the current one.
    float progress() const;
    State GetState() const { return m_state; }
    float timer() const { return m_timer; }

    // Where the state's share of the bar begins, and how much of it the state covers.
    float ProgressStart(State state) const { return m_stateProgressStart[Index(state)]; }
    float ProgressTotal(State state) const { return m_stateProgressTotal[Index(state)]; }

    // Opens the game's first screen once start-up is done. The one place that decides what the
    // player sees first; it does nothing while the game has no screens.
    static void OpenFirstScreen();
    // A screen to open instead of the splash (designers and tests look at any screen this
    // way), in a mode ("basic", "rotation", ...; empty keeps the level manager's). Empty
    // names clear it.
    static void SetFirstScreen(std::string name, std::string mode = {});

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static size_t Index(State state) { return static_cast<size_t>(state); }
    void SetState(State state);
    void Advance();
    // Advertising, local notifications and privacy consent, once they exist.
    void StartMobileServices();

    static inline std::string s_firstScreen;
    static inline std::string s_firstMode;

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::DateTime m_lastUpdateTime;
    engine::DateTime m_loadingStartTime;
    engine::DateTime m_stateStartTimestamp;
    std::shared_ptr<engine::AsyncOperation> m_mainLoadingStatus;
    std::array<float, STATE_COUNT> m_stateProgressStart{};
    std::array<float, STATE_COUNT> m_stateProgressTotal{};
};

}  // namespace tessel
