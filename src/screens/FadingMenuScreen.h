#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/MenuScreen.h"

namespace tessel {

// A menu screen that fades in, waits for the player, and fades out towards the next screen:
// the main screen and the lists the player picks from. What a screen does at each step is
// its own; the steps and their order are kept here.
class FadingMenuScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };

    State GetState() const { return m_state; }

protected:
    // Starts afresh on a new showing.
    void Restart();
    bool Idle() const { return m_state == State::IDLE; }
    // Fades out towards `next`; what an empty one means is the screen's (see Finish).
    void LeaveFor(const std::string& next);

    // Just before the fade in starts.
    virtual void BeforeFadeIn() {}
    // As the fade in starts.
    virtual void OnFadeIn() {}
    // Each frame of the fade in.
    virtual void WhileFadingIn() {}
    // Each frame while the screen waits for the player.
    virtual void WhileIdle() {}
    // Once faded out: opens `next`.
    virtual void Finish(const std::string& next) = 0;

    void Update() override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    std::string m_nextScreen;
};

}  // namespace tessel
