/*
 * Moves a popup through its display states. Both Show and Uncover go through Appear, which
 * activates the node, calls the hook and normally starts a timed swell that Update carries on to
 * SHOWING. State changes go through SetDisplayState, which also restarts the timer Update measures
 * against. A click travels from the button listener to OnClick, and Close has PopupManager pop its
 * stack before the stored callback is called.
 */
#include "ui/framework/Popup.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/UiReports.h"
#include "ui/framework/ViewModes.h"
#include "ui/tween/Pulse.h"

namespace tessel {

void Popup::Awake() {
    BindButtons();
}

void Popup::BindButtons() {
    // Once, when the popup comes to life; a template built inactive is bound by Init instead.
    if (m_buttonsBound) return;
    m_buttonsBound = true;
    for (engine::Button* button : GetNode()->GetComponentsInChildren<engine::Button>(true)) {
        AddButtonListener(button, button->GetName());
    }
}

void Popup::Init() {
    BindButtons();
    if (!m_initialized) OnInit();
    m_initialized = true;
}

void Popup::Show(const ClosedCallback& callback, const Param& param, bool immediate) {
    // Each showing answers its own caller: an earlier caller's callback is not called again.
    m_callback = callback;
    Appear(param, immediate);
}

// The callback is set again because one instance can be on the stack twice: shown with a, then
// with b, it holds b, and closing the second showing must bring back a.
void Popup::Uncover(const ClosedCallback& callback) {
    m_callback = callback;
    Appear(std::nullopt, false);
}

void Popup::Appear(const Param& param, bool immediate) {
    GetNode()->SetActive(true);
    OnShow(param);
    RaiseOnPopupShown();
    // Set last, so OnShow and the listeners of OnPopupShown still see the previous display state.
    SetDisplayState(immediate ? DisplayState::SHOWING : DisplayState::APPEARING);
    UiReports::ReportEvent("popupShown", {{"name", GetNode()->GetName()}});
}

void Popup::Hide(bool /*immediate*/) {
    SetDisplayState(DisplayState::HIDDEN);
}

void Popup::SetDisplayState(DisplayState state) {
    m_displayState = state;
    m_displayTimer = 0.0f;
    switch (state) {
        case DisplayState::HIDDEN:
            OnHide();
            GetNode()->SetActive(false);
            RaiseOnPopupHidden();
            break;
        case DisplayState::APPEARING:
        case DisplayState::SHOWING:
            GetNode()->SetLocalScale(1.0f);
            break;
        case DisplayState::DISAPPEARING:
            break;
    }
}

void Popup::Update() {
    m_displayTimer += engine::Time::UnscaledDeltaTime();
    switch (m_displayState) {
        case DisplayState::APPEARING:
            GetNode()->SetLocalScale(Pulse::Apply(1.0f, APPEAR_ANIMATION_SCALE, m_displayTimer,
                                                  APPEARING_DURATION, PulseType::BLIP_EARLY,
                                                  PulseMode::CLAMP, 1.0f));
            // With frames of 0.1 s the timer reads 0.1, 0.2, 0.3; the third frame passes 0.25, the
            // scale returns to 1 and the timer to 0, and OnUpdate first runs on the fourth.
            if (m_displayTimer >= APPEARING_DURATION) SetDisplayState(DisplayState::SHOWING);
            break;
        case DisplayState::SHOWING:
            OnUpdate();
            break;
        case DisplayState::DISAPPEARING:
            if (m_displayTimer >= DISAPPEARING_DURATION) SetDisplayState(DisplayState::HIDDEN);
            break;
        case DisplayState::HIDDEN:
            break;
    }
}

void Popup::OnClick(const std::string& name) {
    UiReports::ReportEvent("buttonClicked", {{"popup", GetNode()->GetName()}, {"button", name}});
    OnButtonClicked(name);
    RaiseOnPopupButtonClicked(name);
}

void Popup::Close(bool canceled, const Param& param) {
    // Copied first: the manager may hide and destroy this popup, and the callback may show
    // another one.
    const ClosedCallback callback = m_callback;
    // Back acts on the top of the stack, not on this popup by name. The popup below is uncovered
    // before the callback runs, so a popup opened by the callback lands above it.
    if (PopupManager* popups = PopupManager::instance) popups->Back();
    if (callback) callback(canceled, param);
}

void Popup::Close(bool canceled, const std::string& paramKey, std::any paramValue) {
    const ClosedCallback callback = m_callback;
    if (PopupManager* popups = PopupManager::instance) popups->Back();
    // Unlike MakeParam, an empty key still gives a map with one entry here, not an empty optional.
    if (callback) callback(canceled, ParamMap{{paramKey, std::move(paramValue)}});
}

void Popup::AddButtonListener(engine::Button* button, const std::string& value) {
    // The listener holds a Ref and its own copy of the name, and tests the Ref at click time, so a
    // click that finds no popup does nothing.
    engine::Ref<Popup> self(this);
    m_buttons.Add(button, [self, value] {
        if (Popup* popup = self.Get()) popup->OnClick(value);
    });
}

Popup::CreationMode Popup::ParseCreationMode(std::string_view s) {
    return view_modes::ParseCreationWord(s);
}

Popup::DestructionMode Popup::ParseDestructionMode(std::string_view s) {
    return view_modes::ParseDestructionWord(s);
}

}  // namespace tessel
