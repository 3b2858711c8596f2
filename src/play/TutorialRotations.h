#pragma once

#include "play/Tutorial.h"

namespace tessel {

// Tap to turn a piece, then drag it: a tapping hand until piece 0 is turned right, then a
// dragging hand.
class TutorialRotations : public Tutorial {
public:
    enum class State {
        INITIAL = 0,
        HAND_TAPPING_ANIMATION = 1,
        USER_DRAGGING_INCORRECT = 2,
        HAND_DRAGGING_ANIMATION = 3,
        USER_DRAGGING_CORRECT = 4,
        DONE = 5,
    };

    void Init(Level* level) override;
    State state() const { return m_state; }

protected:
    void Update() override;
    void OnPieceDragged(Piece*) override;
    void OnPiecePlaced(Piece*) override;
    void OnPieceReleased(Piece*) override;
    void OnPieceRotated(Piece*, bool isCorrect) override;
    void OnLevelVictory() override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    engine::Node* m_handTappingContainer = nullptr;
    TweenPosition* m_handDraggingAnimation = nullptr;
};

}  // namespace tessel
