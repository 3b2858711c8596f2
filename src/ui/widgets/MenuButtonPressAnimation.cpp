/*
 * Pointer events choose the state and Update moves the node's scale towards that state's target.
 * Start captures the resting scale that both targets derive from, so a change made to the node's
 * scale afterwards is not taken into account. SetState restarts the timer that bounds each
 * movement.
 */
#include "ui/widgets/MenuButtonPressAnimation.h"

#include "engine/Node.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"

namespace tessel {

void MenuButtonPressAnimation::Start() {
    m_originalScale = GetNode()->GetLocalScale();
    m_button = GetNode()->GetComponent<engine::Button>();
}

// The stored scale is zero until Start has captured it; without the test, enabling before Start
// would shrink the node to nothing.
void MenuButtonPressAnimation::OnEnable() {
    // A button hidden halfway through a press comes back at its own size.
    if (m_originalScale != engine::Vector2{0.0f, 0.0f}) GetNode()->SetLocalScale(m_originalScale);
    SetState(State::IDLE);
}

void MenuButtonPressAnimation::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    // The velocity is kept between PRESSING and RELEASING, so a release halfway carries on from
    // the current motion.
    if (state == State::IDLE) m_velocity = {};
}

void MenuButtonPressAnimation::OnPointerDown(engine::PointerEventData&) {
    const engine::Button* button = m_button.Get();
    // Before Start the cached reference is not filled yet, so the button is looked up directly. A
    // node without a button still animates.
    if (!HasStarted()) button = GetNode()->GetComponent<engine::Button>();
    if (!button || button->IsInteractable()) SetState(State::PRESSING);
}

void MenuButtonPressAnimation::OnPointerUp(engine::PointerEventData&) {
    SetState(State::RELEASING);
}

void MenuButtonPressAnimation::OnPointerExit(engine::PointerEventData&) {
    // Leaving while idle or already releasing must not restart the release timer.
    if (m_state == State::PRESSING || m_state == State::PRESSED) SetState(State::RELEASING);
}

void MenuButtonPressAnimation::Update() {
    m_timer += engine::Time::UnscaledDeltaTime();
    engine::Node* node = GetNode();
    switch (m_state) {
        case State::PRESSING: {
            const engine::Vector2 target = m_originalScale * m_scale;
            // Smoothing only approaches its target, so the exact scale is set once the time is up:
            // 0.95 for an original scale of 1 and the default m_scale.
            if (m_timer >= m_duration) {
                node->SetLocalScale(target);
                SetState(State::PRESSED);
            } else {
                node->SetLocalScale(engine::SmoothDamp(node->GetLocalScale(), target, m_velocity,
                                                       m_duration, engine::Time::DeltaTime()));
            }
            break;
        }
        case State::RELEASING:
            if (m_timer >= m_duration) {
                node->SetLocalScale(m_originalScale);
                SetState(State::IDLE);
            } else {
                node->SetLocalScale(engine::SmoothDamp(node->GetLocalScale(), m_originalScale,
                                                       m_velocity, m_duration,
                                                       engine::Time::DeltaTime()));
            }
            break;
        case State::IDLE:
        case State::PRESSED:
            break;
    }
}

}  // namespace tessel
