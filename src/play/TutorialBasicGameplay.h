#pragma once

#include "play/Tutorial.h"

namespace tessel {

// Drag a piece onto the board: the hand shows piece 0's way until a piece is placed.
class TutorialBasicGameplay : public Tutorial {
public:
    enum class State { INITIAL = 0, HAND_DRAGGING_ANIMATION = 1, USER_DRAGGING = 2, DONE = 3 };

    void Init(Level* level) override;
    State state() const { return m_state; }

protected:
    void Update() override;
    void OnPieceDragged(Piece*) override;
    void OnPiecePlaced(Piece*) override;
    void OnPieceReleased(Piece*) override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    TweenPosition* m_handAnimation = nullptr;
};

}  // namespace tessel
