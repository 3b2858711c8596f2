/*
 * Teaches turning and then dragging, with a hand for each phase. A tapping hand stands at piece
 * 0's palette place until a turn is reported as correct; then a dragging hand shows the way to the
 * board until a piece is placed. Each phase has its own dragging state, so a release finds its way
 * back to the phase the drag began in.
 */
#include "play/TutorialRotations.h"

#include "engine/Node.h"
#include "play/Level.h"
#include "ui/tween/TweenPosition.h"
#include "util/Utils.h"

namespace tessel {

void TutorialRotations::Init(Level* level) {
    m_level = level;
    Utils::BindNode(m_handTappingContainer, "HandTappingContainer", GetNode());
    Utils::BindComponent(m_handDraggingAnimation, "HandDraggingAnimation", GetNode());
    // Comes after both bindings because INITIAL hides the two hands, whatever the template had
    // switched on.
    SetState(State::INITIAL);
}

void TutorialRotations::SetState(State state) {
    m_state = state;
    // The tapping hand is bound as a node, not a component, so it needs its own null-checked
    // switch beside Show.
    auto showTapping = [this](bool shown) {
        if (m_handTappingContainer) m_handTappingContainer->SetActive(shown);
    };
    switch (state) {
        case State::INITIAL:
        case State::USER_DRAGGING_INCORRECT:
            showTapping(false);
            Show(m_handDraggingAnimation, false);
            break;
        case State::HAND_TAPPING_ANIMATION:
            // The place is read anew each time the state is entered, and set before the hand is
            // shown.
            if (m_handTappingContainer && m_level)
                m_handTappingContainer->SetPosition(m_level->GetPalettePosition(0));
            showTapping(true);
            Show(m_handDraggingAnimation, false);
            break;
        case State::HAND_DRAGGING_ANIMATION:
            HandDrag(m_handDraggingAnimation, 0);
            showTapping(false);
            break;
        case State::USER_DRAGGING_CORRECT:
        case State::DONE:
            Show(m_handDraggingAnimation, false);
            break;
    }
}

void TutorialRotations::Update() {
    if (m_state == State::INITIAL) SetState(State::HAND_TAPPING_ANIMATION);
}

void TutorialRotations::OnPieceDragged(Piece*) {
    if (m_state == State::HAND_TAPPING_ANIMATION) {
        SetState(State::USER_DRAGGING_INCORRECT);
    } else if (m_state == State::HAND_DRAGGING_ANIMATION) {
        SetState(State::USER_DRAGGING_CORRECT);
    }
}

void TutorialRotations::OnPiecePlaced(Piece*) {
    // Only a placement in the dragging phase ends the lesson; one made from
    // USER_DRAGGING_INCORRECT leaves the state as it is.
    if (m_state == State::USER_DRAGGING_CORRECT) SetState(State::DONE);
}

void TutorialRotations::OnPieceReleased(Piece*) {
    if (m_state == State::USER_DRAGGING_INCORRECT) {
        SetState(State::HAND_TAPPING_ANIMATION);
    } else if (m_state == State::USER_DRAGGING_CORRECT) {
        SetState(State::HAND_DRAGGING_ANIMATION);
    }
}

void TutorialRotations::OnPieceRotated(Piece*, bool isCorrect) {
    // While tapping, a wrong turn changes nothing. In the dragging phase a further turn leads back
    // to tapping, whatever isCorrect says. Turns during a drag are ignored.
    if (m_state == State::HAND_TAPPING_ANIMATION && isCorrect) {
        SetState(State::HAND_DRAGGING_ANIMATION);
    } else if (m_state == State::HAND_DRAGGING_ANIMATION) {
        SetState(State::HAND_TAPPING_ANIMATION);
    }
}

void TutorialRotations::OnLevelVictory() {
    SetState(State::DONE);
}

}  // namespace tessel
