#pragma once

#include "play/Tutorial.h"

namespace tessel {

// Place two pieces in turn, with their hints shown; the decoy is left over.
class TutorialFakePieces : public Tutorial {
public:
    enum class State {
        INITIAL = 0,
        HAND_DRAGGING_ANIMATION_0 = 1,
        USER_DRAGGING_0 = 2,
        HAND_DRAGGING_ANIMATION_1 = 3,
        USER_DRAGGING_1 = 4,
        DONE = 5,
    };

    void Init(Level* level) override;
    State state() const { return m_state; }

protected:
    void Update() override;
    void OnPieceDragged(Piece*) override;
    void OnPiecePlaced(Piece* piece) override;
    void OnPieceReleased(Piece*) override;
    void OnPieceRemoved(Piece*) override;
    void OnLevelVictory() override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    TweenPosition* m_handAnimation = nullptr;
};

}  // namespace tessel
