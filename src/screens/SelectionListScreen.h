#pragma once

#include <cstdint>
#include <string>

#include "ui/MenuScreen.h"

namespace tessel {

// A list the player picks from (worlds, levels): it fades in, waits for a pick or back, and
// fades out to the picked screen, or one step back.
class SelectionListScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };

    State GetState() const { return m_state; }

protected:
    // Where back leads when there is no screen to go back to.
    virtual const char* FallbackScreen() const = 0;
    // Puts the list where the player's place is in sight.
    virtual void PositionScrollView() = 0;
    // Whether the list is held in place while it fades in.
    virtual bool HoldsPositionWhileFadingIn() const { return false; }

    // Starts afresh on a new showing.
    void Restart();
    bool Idle() const { return m_state == State::IDLE; }
    // Fades out towards `next` (empty: back).
    void LeaveFor(const std::string& next);

    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    std::string m_nextScreen;
};

}  // namespace tessel
