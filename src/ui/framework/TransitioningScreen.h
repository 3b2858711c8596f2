/*
 * Declares the base for screens that fade or slide in and out. A caller starts a transition,
 * Update plays it through the derived screen's AnimateTransition, and the callback tells the
 * caller when it is over.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/framework/MenuScreen.h"

namespace tessel {

// A screen with timed enter and exit transitions. The concrete screen poses itself in
// AnimateTransition(progress), 0 fully out and 1 fully in; the exit transition remembers the
// screen it leads to, for the concrete screen to open when it ends.
class TransitioningScreen : public MenuScreen {
public:
    enum class TransitionState { HIDDEN = 0, ENTERING = 1, SHOWING = 2, EXITING = 3 };
    using TransitionFinishedCallback = std::function<void()>;

    // Seconds, compared with a timer that sums frame times.
    static constexpr float DEFAULT_ENTERING_DURATION = 0.35f;
    static constexpr float DEFAULT_EXITING_DURATION = 0.15f;

    void AnimateEnterTransition(TransitionFinishedCallback callback = {},
                                float duration = DEFAULT_ENTERING_DURATION);
    // The ID and parameter are only stored; nothing in this class opens the screen they name.
    void AnimateExitTransition(const std::string& selectedScreenID,
                               std::optional<std::string> selectedScreenParam,
                               TransitionFinishedCallback callback = {},
                               float duration = DEFAULT_EXITING_DURATION);
    void AnimateExitTransition(TransitionFinishedCallback callback = {},
                               float duration = DEFAULT_EXITING_DURATION);
    void AnimateExitTransition(const std::string& selectedScreenID,
                               TransitionFinishedCallback callback = {},
                               float duration = DEFAULT_EXITING_DURATION);

    // False once the end pose is reached, and already false when the finish callback runs.
    bool transitioning() const {
        return m_transitionState == TransitionState::ENTERING ||
               m_transitionState == TransitionState::EXITING;
    }
    TransitionState GetTransitionState() const { return m_transitionState; }
    const std::string& GetSelectedScreenID() const { return m_selectedScreenID; }
    const std::optional<std::string>& GetSelectedScreenParam() const {
        return m_selectedScreenParam;
    }

protected:
    // Called straight from the Animate calls and SetTransitionState as well as from Update, and
    // can get the same progress twice in a row, so it should depend on progress alone.
    virtual void AnimateTransition(float progress) = 0;

    void SetTransitionState(TransitionState state);
    // A derived screen that overrides this must call it, or its transitions never advance or
    // finish.
    void Update() override;

    TransitionState m_transitionState = TransitionState::HIDDEN;
    float m_transitionTimer = 0.0f;
    float m_transitionDuration = 0.0f;
    std::string m_selectedScreenID;
    std::optional<std::string> m_selectedScreenParam;
    // Kept after it has run, until the next Animate call replaces it.
    TransitionFinishedCallback m_transitionFinishedCallback;

private:
    void Finish(TransitionState next, float progress);
};

}  // namespace tessel
