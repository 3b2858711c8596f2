/*
 * Draws and animates an on/off switch. Press and the isOn setter start a slide through SetState,
 * Update blends colours and moves the thumb, and the end of the slide raises onValueChanged and
 * settles in ON or OFF. Set goes straight to a resting state, without slide, sound or event.
 * Recolour gives the resting colours, including the disabled ones, while Pose only applies what it
 * is given.
 */
#include "ui/widgets/ToggleSwitch.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "ui/tween/Easing.h"

namespace tessel {

ToggleSwitch::ToggleSwitch() {
    // The switch shows its state through its own colours; the control's tints stay neutral.
    Tints tints;
    tints.highlighted = tints.pressed = tints.disabled = engine::Color::White();
    m_tints = tints;
}

void ToggleSwitch::Start() {
    // The thumb lies on the track, so it lets pointer hits through and the track receives them
    // all.
    if (engine::Image* thumb = m_thumbImage.Get()) thumb->SetRaycastTarget(false);
    if (engine::Image* track = m_backgroundImage.Get()) track->SetRaycastTarget(true);
    // A state set before Start is kept; m_startOn counts only if nothing has chosen one yet.
    if (m_state == State::INITIAL) SetState(m_startOn ? State::ON : State::OFF);
}

void ToggleSwitch::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::OFF:
        case State::ON:
            Recolour();
            if (engine::Image* thumb = m_thumbImage.Get())
                thumb->GetNode()->SetAnchoredPosition(state == State::ON ? m_thumbOffsetOn
                                                                         : m_thumbOffsetOff);
            break;
        case State::TURNING_ON:
        case State::TURNING_OFF:
            // Played on entering the slide, so a press and a change from code sound alike, and
            // resting states are silent.
            if (!m_soundEffectID.empty() && SoundEffectManager::instance)
                SoundEffectManager::instance->Play(m_soundEffectID);
            break;
        case State::INITIAL:
            break;
    }
}

void ToggleSwitch::Pose(engine::Color track, engine::Color thumb) {
    if (engine::Image* image = m_backgroundImage.Get()) image->SetColor(track);
    if (engine::Image* image = m_thumbImage.Get()) image->SetColor(thumb);
}

// Uses isOn(), so m_state must be set before this is called, as SetState does.
void ToggleSwitch::Recolour() {
    const bool enabled = GetInteractable();
    if (isOn()) {
        Pose(enabled ? m_backgroundColorOn : m_backgroundColorDisabled,
             enabled ? m_thumbColorOn : m_thumbColorDisabled);
    } else {
        Pose(enabled ? m_backgroundColorOff : m_backgroundColorDisabled,
             enabled ? m_thumbColorOff : m_thumbColorDisabled);
    }
}

void ToggleSwitch::interactable(bool value) {
    SetInteractable(value);
    Recolour();
}

// Returns true only if the press started a slide. During a slide it is refused, so quick presses
// do not pile up. onPressed is raised at once, whereas onValueChanged waits for the end of the
// slide.
bool ToggleSwitch::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    if (m_state == State::OFF) {
        SetState(State::TURNING_ON);
    } else if (m_state == State::ON) {
        SetState(State::TURNING_OFF);
    } else {
        return false;
    }
    onPressed.Raise();
    return true;
}

void ToggleSwitch::OnPointerDown(engine::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The switch reacts when the button goes down, not on release, and only to button 0.
    if (e.button == 0) Press();
}

// Before Start, isOn(true) first places the switch at off and then enters TURNING_ON. Start finds
// a state other than INITIAL and leaves the slide running.
void ToggleSwitch::isOn(bool value) {
    if (value == isOn()) return;
    if (m_state == State::INITIAL) {
        // Not shown yet: start from the other end so the slide is seen.
        Set(!value);
    }
    // Written from code, not pressed: the slide, its sound and onValueChanged, but no onPressed.
    SetState(value ? State::TURNING_ON : State::TURNING_OFF);
}

void ToggleSwitch::Set(bool value) {
    SetState(value ? State::ON : State::OFF);
}

void ToggleSwitch::Update() {
    Selectable::Update();
    if (m_state != State::TURNING_ON && m_state != State::TURNING_OFF) return;
    m_timer += engine::Time::UnscaledDeltaTime();
    const bool on = m_state == State::TURNING_ON;
    // A duration of 0 or less counts as finished at once, which also avoids the division.
    const float t =
        m_transitionDuration > 0.0f ? std::clamp(m_timer / m_transitionDuration, 0.0f, 1.0f) : 1.0f;
    // Turning off runs the same blend backwards: 0.05 s into a slide of 0.2 s, t is 0.25 and s is
    // 0.75, so the colours are still mostly those of on.
    const float s = on ? t : 1.0f - t;  // 0 = off, 1 = on
    Pose(easing_detail::LerpColor(m_backgroundColorOff, m_backgroundColorOn, s),
         easing_detail::LerpColor(m_thumbColorOff, m_thumbColorOn, s));
    if (engine::Image* thumb = m_thumbImage.Get()) {
        const engine::Vector3 from{on ? m_thumbOffsetOff.x : m_thumbOffsetOn.x,
                                   on ? m_thumbOffsetOff.y : m_thumbOffsetOn.y, 0.0f};
        const engine::Vector3 to{on ? m_thumbOffsetOn.x : m_thumbOffsetOff.x,
                                 on ? m_thumbOffsetOn.y : m_thumbOffsetOff.y, 0.0f};
        // The thumb is eased, while the colours above change evenly with time.
        const engine::Vector3 p =
            Easing::Apply(from, to, m_timer, m_transitionDuration, EasingType::IN_OUT_QUADRATIC);
        thumb->GetNode()->SetAnchoredPosition({p.x, p.y});
    }
    if (m_timer >= m_transitionDuration) {
        onValueChanged.Raise(on);
        // Puts the thumb exactly on its end offset and lets Recolour replace the blended colours,
        // which ignore the disabled look.
        SetState(on ? State::ON : State::OFF);
    }
}

}  // namespace tessel
