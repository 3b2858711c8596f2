/*
 * Drives a screen's enter and exit animation by a timer and a small state machine. The Animate
 * calls store the callback and duration, reset the timer and pose the screen at once; Update then
 * advances the pose each frame until the duration is used up. Finish settles the final state and
 * pose before it runs the callback.
 */
#include "ui/framework/TransitioningScreen.h"

#include "engine/Math.h"
#include "engine/Time.h"

namespace tessel {

// Starts from fully out whatever the screen showed before. A transition still running is dropped:
// its callback is overwritten here and never called.
void TransitioningScreen::AnimateEnterTransition(TransitionFinishedCallback callback,
                                                 float duration) {
    m_transitionFinishedCallback = std::move(callback);
    m_transitionDuration = duration;
    m_transitionState = TransitionState::ENTERING;
    m_transitionTimer = 0.0f;
    AnimateTransition(0.0f);
}

void TransitioningScreen::AnimateExitTransition(const std::string& selectedScreenID,
                                                std::optional<std::string> selectedScreenParam,
                                                TransitionFinishedCallback callback,
                                                float duration) {
    m_selectedScreenID = selectedScreenID;
    m_selectedScreenParam = std::move(selectedScreenParam);
    m_transitionFinishedCallback = std::move(callback);
    m_transitionDuration = duration;
    m_transitionState = TransitionState::EXITING;
    m_transitionTimer = 0.0f;
    AnimateTransition(1.0f);
}

void TransitioningScreen::AnimateExitTransition(TransitionFinishedCallback callback,
                                                float duration) {
    // Stores an empty ID and no parameter, so a choice from an earlier exit doesn't linger.
    AnimateExitTransition(std::string(), std::nullopt, std::move(callback), duration);
}

void TransitioningScreen::AnimateExitTransition(const std::string& selectedScreenID,
                                                TransitionFinishedCallback callback,
                                                float duration) {
    AnimateExitTransition(selectedScreenID, std::nullopt, std::move(callback), duration);
}

// Jumps to a state and its starting pose without running the callback. ENTERING or EXITING set
// this way then plays with the duration and callback left from the last Animate call.
void TransitioningScreen::SetTransitionState(TransitionState state) {
    m_transitionState = state;
    m_transitionTimer = 0.0f;
    const bool in = state == TransitionState::SHOWING || state == TransitionState::EXITING;
    AnimateTransition(in ? 1.0f : 0.0f);
}

void TransitioningScreen::Finish(TransitionState next, float progress) {
    // State, timer and pose are settled before the callback runs; done afterwards, they would
    // overwrite a transition the callback starts.
    m_transitionState = next;
    m_transitionTimer = 0.0f;
    AnimateTransition(progress);
    // A copy: the callback may start the next transition.
    if (const TransitionFinishedCallback callback = m_transitionFinishedCallback) callback();
}

void TransitioningScreen::Update() {
    m_transitionTimer += engine::Time::UnscaledDeltaTime();
    const float d = m_transitionDuration;
    switch (m_transitionState) {
        case TransitionState::ENTERING:
            // The guard avoids dividing by zero. A zero duration skips this line and finishes on
            // the next Update, not inside the Animate call.
            if (d > 0.0f) AnimateTransition(engine::math::Clamp01(m_transitionTimer / d));
            if (m_transitionTimer >= d) Finish(TransitionState::SHOWING, 1.0f);
            break;
        case TransitionState::EXITING:
            // Progress runs backwards: 0.06 s into a 0.15 s exit it is 1 - 0.4 = 0.6.
            if (d > 0.0f) AnimateTransition(1.0f - engine::math::Clamp01(m_transitionTimer / d));
            if (m_transitionTimer >= d) Finish(TransitionState::HIDDEN, 0.0f);
            break;
        case TransitionState::HIDDEN:
        case TransitionState::SHOWING:
            break;
    }
}

}  // namespace tessel
