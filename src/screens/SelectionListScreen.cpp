#include "screens/SelectionListScreen.h"

#include "engine/Input.h"
#include "screens/MenuSupport.h"
#include "ui/MenuFade.h"
#include "ui/ScreenManager.h"

namespace tessel {

void SelectionListScreen::Restart() {
    m_state = State::INITIAL;
    m_nextScreen.clear();
}

void SelectionListScreen::LeaveFor(const std::string& next) {
    m_nextScreen = next;
    SetState(State::FADING_OUT);
}

void SelectionListScreen::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::FADING_IN:
            MenuFade::In(MenuFade::DURATION);
            break;
        case State::FADING_OUT:
            MenuFade::Out(MenuFade::DURATION);
            break;
        case State::DONE:
            if (ScreenManager* screens = ScreenManager::instance)
                screens->Leave(m_nextScreen, FallbackScreen());
            break;
        case State::INITIAL:
        case State::IDLE:
            break;
    }
}

void SelectionListScreen::Update() {
    switch (m_state) {
        case State::INITIAL:
            PositionScrollView();
            SetState(State::FADING_IN);
            break;
        case State::FADING_IN:
            if (HoldsPositionWhileFadingIn()) PositionScrollView();
            if (!MenuFade::Animating()) SetState(State::IDLE);
            break;
        case State::IDLE:
            if (IsInputEnabled() && engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
                OnClick("ButtonBack");
            } else if (IsInputEnabled()) {
                MenuSupport::AwardNotificationHint();
            }
            break;
        case State::FADING_OUT:
            if (!MenuFade::Animating()) SetState(State::DONE);
            break;
        case State::DONE:
            break;
    }
}

void SelectionListScreen::OnButtonClicked(const std::string& name) {
    if (Idle() && name == "ButtonBack") LeaveFor("");
}

}  // namespace tessel
