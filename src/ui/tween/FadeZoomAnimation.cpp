/*
 * Fades and scales a node from its start to its end values, after an optional delay. SetState
 * moves between the phases and resets the timer, Update advances them, and Apply writes alpha and
 * scale to the node.
 */
#include "ui/tween/FadeZoomAnimation.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "ui/tween/Easing.h"
#include "util/Utils.h"

namespace tessel {

void FadeZoomAnimation::OnEnable() {
    if (playOnAwake) Animate();
}

// A new object is enabled before its first frame, so the alpha of that first Animate reaches the
// element only here. One skipped to its end before its first frame stays at rest.
void FadeZoomAnimation::Start() {
    // A Graphic takes precedence; the CanvasGroup is looked up only without one. With neither, the
    // scale still animates.
    m_graphic = GetNode()->GetComponent<engine::Graphic>();
    if (!m_graphic) m_canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
    if (!m_graphic && !m_canvasGroup) engine::Log::Warning("No elements will be animated");
    if (m_state == State::DONE) {
        Apply(alphaEnd, zoomEnd);
    } else {
        Apply(alphaStart, zoomStart);
    }
}

void FadeZoomAnimation::Animate() {
    SetState(delay > 0.0f ? State::ANIMATION_DELAY : State::ANIMATING);
}

// ANIMATING applies no values here; the next Update does. Setting DONE directly jumps to the end
// without completeCallback, which only Update calls.
void FadeZoomAnimation::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::INITIAL:
        case State::ANIMATION_DELAY:
            Apply(alphaStart, zoomStart);
            break;
        case State::ANIMATING:
            if (startCallback) startCallback(*this);
            break;
        case State::DONE:
            Apply(alphaEnd, zoomEnd);
            break;
    }
}

void FadeZoomAnimation::Update() {
    m_timer += engine::Time::DeltaTime();
    switch (m_state) {
        case State::ANIMATION_DELAY:
            if (m_timer >= delay) SetState(State::ANIMATING);
            break;
        case State::ANIMATING:
            // Halfway through, alpha has covered 0.25 of its range and zoom already 0.875. A zero
            // duration gives the end values at once.
            Apply(Easing::Apply(alphaStart, alphaEnd, m_timer, duration, EasingType::IN_QUADRATIC),
                  Easing::Apply(zoomStart, zoomEnd, m_timer, duration, EasingType::OUT_CUBIC));
            if (m_timer >= duration) {
                // DONE is set before the callback, so a callback that calls Animate again isn't
                // overwritten.
                SetState(State::DONE);
                if (completeCallback) completeCallback(*this);
            }
            break;
        case State::INITIAL:
        case State::DONE:
            break;
    }
}

// Before Start has found an element both references are unset, and only the scale changes.
void FadeZoomAnimation::Apply(float alpha, float zoom) {
    if (engine::Graphic* graphic = m_graphic.Get()) {
        Utils::SetAlpha(graphic, alpha);
    } else if (engine::CanvasGroup* group = m_canvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
    GetNode()->SetLocalScale(zoom);
}

}  // namespace tessel
