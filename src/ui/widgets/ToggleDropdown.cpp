/*
 * Runs the dropdown as a state machine: SetState does the work of entering a state, Update
 * animates and moves on when m_timer runs out. OnOpened and OnClosed are shared by all dropdowns.
 * Each enabled one listens to OnOpened, which is how opening one shuts the others without a
 * central list. Toggles found at start are kept by node name, and their changes reach the virtual
 * OnToggleChanged.
 */
#include "ui/widgets/ToggleDropdown.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "ui/tween/Easing.h"

namespace tessel {

engine::Event<ToggleDropdown*> ToggleDropdown::OnOpened;
engine::Event<ToggleDropdown*> ToggleDropdown::OnClosed;

void ToggleDropdown::OnEnable() {
    // The dropdown that opens hears its own event too, hence the test against `this`.
    m_openedToken = OnOpened.Subscribe(*this, [this](ToggleDropdown* other) {
        // Snapped shut at once: no folding, no OnClosed.
        if (other != this && m_state != State::INITIAL && m_state != State::CLOSED)
            SetState(State::CLOSED);
    });
}

void ToggleDropdown::OnDisable() {
    OnOpened.Unsubscribe(&m_openedToken);
}

void ToggleDropdown::Start() {
    std::vector<engine::Toggle*> toggles = GetNode()->GetComponentsInChildren<engine::Toggle>(true);
    for (engine::Toggle* toggle : toggles)
        Listen(toggle->GetNode()->GetName(), toggle);
    if (engine::Button* button = m_button.Get())
        button->OnClick.Subscribe(*this, [this] { OnButtonClicked(); });
    SetState(State::INITIAL);
}

// The name is captured by value, because the handler outlives this call. If two toggles share a
// name, both report under it, but GetToggle finds the one registered last.
void ToggleDropdown::Listen(const std::string& name, engine::Toggle* toggle) {
    m_toggles[name] = toggle;
    toggle->OnValueChanged.Subscribe(*this,
                                     [this, name](bool isOn) { OnToggleChanged(name, isOn); });
}

engine::Toggle* ToggleDropdown::GetToggle(const std::string& name) const {
    const auto it = m_toggles.find(name);
    return it == m_toggles.end() ? nullptr : it->second.Get();
}

void ToggleDropdown::SetToggle(const std::string& name, bool value) {
    if (engine::Toggle* toggle = GetToggle(name)) toggle->SetIsOnWithoutNotify(value);
}

void ToggleDropdown::Pose(engine::Vector3 scale, float arrowAngle) {
    if (engine::Node* panel = m_panel.Get()) panel->SetLocalScale({scale.x, scale.y});
    if (engine::Node* arrow = m_arrow.Get()) arrow->SetLocalRotation(arrowAngle);
}

void ToggleDropdown::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::INITIAL:
        case State::CLOSED:
            if (engine::Node* arrow = m_arrow.Get()) arrow->SetLocalRotation(0.0f);
            if (engine::Node* panel = m_panel.Get()) panel->SetActive(false);
            break;
        case State::OPENING:
            // Refresh and the folded pose come before the panel is shown, so it never appears with
            // old content or at full size. OnOpened goes out last, when this dropdown is already
            // OPENING.
            Refresh();
            Pose(PANEL_SCALE_CLOSED, 0.0f);
            if (engine::Node* panel = m_panel.Get()) panel->SetActive(true);
            OnOpened.Raise(this);
            break;
        case State::OPEN:
            Pose(PANEL_SCALE_OPEN, 180.0f);
            break;
        case State::CLOSING:
            OnClosed.Raise(this);
            break;
    }
}

// Clicks during INITIAL, OPENING and CLOSING are ignored, so an animation is not reversed halfway.
void ToggleDropdown::OnButtonClicked() {
    if (m_state == State::OPEN) {
        SetState(State::CLOSING);
    } else if (m_state == State::CLOSED) {
        SetState(State::OPENING);
    }
}

void ToggleDropdown::Update() {
    m_timer += engine::Time::UnscaledDeltaTime();
    switch (m_state) {
        // The first Refresh waits for this update, after Start has registered the toggles.
        case State::INITIAL:
            Refresh();
            SetState(State::CLOSED);
            break;
        case State::OPENING:
            Pose(Easing::Apply(PANEL_SCALE_CLOSED, PANEL_SCALE_OPEN, m_timer, OPENING_DURATION,
                               EasingType::OUT_CUBIC),
                 Easing::Apply(0.0f, 180.0f, m_timer, OPENING_DURATION, EasingType::LINEAR));
            // OPEN sets the exact end pose, so the result does not depend on how far the last
            // frame overshot.
            if (m_timer >= OPENING_DURATION) SetState(State::OPEN);
            break;
        case State::CLOSING:
            // The arrow rests at 180 degrees, which looks the same as -180. Starting from -180
            // makes it turn on in the direction it opened, rather than back.
            Pose(Easing::Apply(PANEL_SCALE_OPEN, PANEL_SCALE_CLOSED, m_timer, CLOSING_DURATION,
                               EasingType::OUT_CUBIC),
                 Easing::Apply(-180.0f, 0.0f, m_timer, CLOSING_DURATION, EasingType::LINEAR));
            if (m_timer >= CLOSING_DURATION) SetState(State::CLOSED);
            break;
        case State::OPEN: {
            const engine::Node* panel = m_panel.Get();
            // A press inside the panel must not close it, since that is where the toggles are.
            if (panel && engine::Input::GetPointerButton(0) &&
                !panel->ContainsWorldPoint(engine::Input::PointerPosition()))
                SetState(State::CLOSING);
            break;
        }
        case State::CLOSED:
            break;
    }
}

}  // namespace tessel
