/*
 * Drives the overlay's alpha through a small state machine. FadeOut and FadeIn store a duration
 * and callback and enter a fading state; Update then eases the alpha until the time is up, and
 * Finish runs the callback and enters the resting state. State changes go through SetState, which
 * resets the timer and sets the starting alpha.
 */
#include "ui/framework/Fader.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"
#include "engine/Time.h"
#include "ui/tween/Easing.h"

namespace tessel {

const engine::Color Fader::DEFAULT_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

Fader::~Fader() {
    if (instance == this) instance = nullptr;
}

void Fader::Awake() {
    m_canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
    m_overlay = GetNode()->GetComponentInChildren<engine::Image>(true);
    if (engine::Image* overlay = m_overlay.Get()) overlay->SetColor(DEFAULT_COLOR);
    instance = this;
    SetState(State::HIDDEN);
}

void Fader::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    // Counts re-entry into the same state too, so Finish notices a callback that restarts the same
    // kind of fade.
    ++m_stateEntries;
    switch (state) {
        case State::HIDDEN:
            SetAlpha(0.0f);
            GetNode()->SetActive(false);
            break;
        case State::FADING_IN:
        case State::SHOWING:
            SetAlpha(1.0f);
            GetNode()->SetActive(true);
            break;
        case State::FADING_OUT:
            SetAlpha(0.0f);
            GetNode()->SetActive(true);
            break;
    }
}

void Fader::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(alpha);
}

float Fader::Alpha() const {
    const engine::CanvasGroup* group = m_canvasGroup.Get();
    return group ? group->GetAlpha() : 0.0f;
}

engine::Color Fader::color() const {
    const engine::Image* overlay = m_overlay.Get();
    return overlay ? overlay->GetColor() : DEFAULT_COLOR;
}

void Fader::color(engine::Color value) {
    if (engine::Image* overlay = m_overlay.Get()) overlay->SetColor(value);
}

void Fader::FadeOut(float duration, AnimationOverCallback callback) {
    m_duration = duration;
    // A fade that is still running loses its callback here without it being called.
    m_callback = std::move(callback);
    // With no duration, the callback runs before this method returns and no easing over zero time
    // is attempted.
    if (duration <= 0.0f) {
        Finish(State::SHOWING);
    } else {
        SetState(State::FADING_OUT);
    }
}

void Fader::FadeIn(float duration, AnimationOverCallback callback) {
    m_duration = duration;
    m_callback = std::move(callback);
    if (duration <= 0.0f) {
        Finish(State::HIDDEN);
    } else {
        SetState(State::FADING_IN);
    }
}

void Fader::Show() {
    // Cuts a running fade short without calling its callback.
    SetState(State::SHOWING);
}

void Fader::Hide() {
    SetState(State::HIDDEN);
}

// The callback runs before the end state is entered; it may start the next fade, which then
// wins over the end state.
void Fader::Finish(State next) {
    const uint32_t entered = m_stateEntries;
    // The member is emptied before the call, so a callback stored by a fade started inside it is
    // not overwritten and each one runs at most once.
    if (AnimationOverCallback callback = std::exchange(m_callback, nullptr)) {
        callback();
        if (m_stateEntries != entered) return;
    }
    SetState(next);
}

void Fader::Update() {
    // A frame of 0.5 s counts as about 0.033 s, so the default fade of 0.125 s takes at least four
    // updates. Unscaled time keeps fades independent of the game's time scale.
    m_timer += std::min(engine::Time::UnscaledDeltaTime(), MAX_STEP);
    switch (m_state) {
        case State::FADING_OUT:
            SetAlpha(Easing::Apply(0.0f, 1.0f, m_timer, m_duration, EasingType::OUT_CUBIC));
            if (m_timer >= m_duration) Finish(State::SHOWING);
            break;
        case State::FADING_IN:
            SetAlpha(Easing::Apply(1.0f, 0.0f, m_timer, m_duration, EasingType::IN_CUBIC));
            if (m_timer >= m_duration) Finish(State::HIDDEN);
            break;
        case State::HIDDEN:
        case State::SHOWING:
            break;
    }
}

}  // namespace tessel
