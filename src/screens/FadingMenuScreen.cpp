/*
 * Runs a menu screen through fade in, waiting, fade out and the handover to the next screen.
 * Update watches the running fade and moves the state on, while SetState does the work of entering
 * a state. Derived screens add their behaviour through the hooks and start the exit with LeaveFor.
 */
#include "screens/FadingMenuScreen.h"

#include "ui/framework/MenuFade.h"

namespace tessel {

void FadingMenuScreen::Restart() {
    // Assigned directly, because the fade is to start from the next Update, after BeforeFadeIn has
    // run.
    m_state = State::INITIAL;
    m_nextScreen.clear();
}

void FadingMenuScreen::LeaveFor(const std::string& next) {
    m_nextScreen = next;
    SetState(State::FADING_OUT);
}

void FadingMenuScreen::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::FADING_IN:
            MenuFade::In(MenuFade::DURATION);
            OnFadeIn();
            break;
        case State::FADING_OUT:
            MenuFade::Out(MenuFade::DURATION);
            break;
        case State::DONE: {
            // A copy: opening the next screen may show this one again, which starts it afresh.
            const std::string next = m_nextScreen;
            Finish(next);
            break;
        }
        case State::INITIAL:
        case State::IDLE:
            break;
    }
}

void FadingMenuScreen::Update() {
    switch (m_state) {
        case State::INITIAL:
            BeforeFadeIn();
            SetState(State::FADING_IN);
            break;
        case State::FADING_IN:
            WhileFadingIn();
            if (!MenuFade::Animating()) SetState(State::IDLE);
            break;
        case State::IDLE:
            WhileIdle();
            break;
        case State::FADING_OUT:
            // Finish is called once per exit: SetState stores DONE before calling it, and Update
            // does nothing in DONE.
            if (!MenuFade::Animating()) SetState(State::DONE);
            break;
        case State::DONE:
            break;
    }
}

}  // namespace tessel
