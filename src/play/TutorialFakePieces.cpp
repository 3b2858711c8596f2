/*
 * Leads the player through placing piece 0 and then piece 1, with a hand and a hint for each. Each
 * step is a pair of states: a drag moves from the animation to the dragging state and a release
 * moves back. Placing piece 0 opens the second step, where a placement finishes the tutorial and a
 * removal starts it over.
 */
#include "play/TutorialFakePieces.h"

#include "play/Level.h"
#include "play/Piece.h"
#include "ui/tween/TweenPosition.h"
#include "util/Utils.h"

namespace tessel {

void TutorialFakePieces::Init(Level* level) {
    m_level = level;
    Utils::BindComponent(m_handAnimation, "HandAnimation", GetNode());
    Show(m_handAnimation, false);
    SetState(State::INITIAL);
}

void TutorialFakePieces::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::HAND_DRAGGING_ANIMATION_0:
            HandDrag(m_handAnimation, 0);
            if (m_level) {
                // This step can be entered again from the second one, so the hint for piece 1 is
                // cleared before hint 0 is shown.
                m_level->HideHints();
                m_level->ShowHint(0);
            }
            break;
        case State::HAND_DRAGGING_ANIMATION_1:
            HandDrag(m_handAnimation, 1);
            if (m_level) m_level->ShowHint(1);
            break;
        case State::USER_DRAGGING_0:
        case State::USER_DRAGGING_1:
        case State::DONE:
            Show(m_handAnimation, false);
            break;
        case State::INITIAL:
            break;
    }
}

void TutorialFakePieces::Update() {
    if (m_state == State::INITIAL) SetState(State::HAND_DRAGGING_ANIMATION_0);
}

void TutorialFakePieces::OnPieceDragged(Piece*) {
    if (m_state == State::HAND_DRAGGING_ANIMATION_0) {
        SetState(State::USER_DRAGGING_0);
    } else if (m_state == State::HAND_DRAGGING_ANIMATION_1) {
        SetState(State::USER_DRAGGING_1);
    }
}

void TutorialFakePieces::OnPiecePlaced(Piece* piece) {
    if (m_state == State::USER_DRAGGING_0) {
        // The drag handler does not ask which piece was picked up, so the index is checked here.
        // Laying piece 2, for instance, repeats the first step.
        SetState(piece && piece->index() == 0 ? State::HAND_DRAGGING_ANIMATION_1
                                              : State::HAND_DRAGGING_ANIMATION_0);
    } else if (m_state == State::USER_DRAGGING_1) {
        SetState(State::DONE);
    }
}

void TutorialFakePieces::OnPieceReleased(Piece*) {
    if (m_state == State::USER_DRAGGING_0) {
        SetState(State::HAND_DRAGGING_ANIMATION_0);
    } else if (m_state == State::USER_DRAGGING_1) {
        SetState(State::HAND_DRAGGING_ANIMATION_1);
    }
}

void TutorialFakePieces::OnPieceRemoved(Piece*) {
    // Which piece was removed does not matter: the lesson goes back to piece 0.
    if (m_state == State::HAND_DRAGGING_ANIMATION_1 || m_state == State::USER_DRAGGING_1)
        SetState(State::HAND_DRAGGING_ANIMATION_0);
}

void TutorialFakePieces::OnLevelVictory() {
    // Ends the lesson from any state, even INITIAL, since the level may be solved in another order
    // than the one shown. No handler leaves DONE.
    SetState(State::DONE);
}

}  // namespace tessel
