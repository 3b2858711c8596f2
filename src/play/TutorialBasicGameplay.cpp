/*
 * Shows a dragging hand until a piece has been placed. The first Update leaves INITIAL; then
 * HAND_DRAGGING_ANIMATION and USER_DRAGGING alternate as pieces are picked up and released, until
 * a placement during a drag leads to DONE, which no handler leaves.
 */
#include "play/TutorialBasicGameplay.h"

#include "ui/tween/TweenPosition.h"
#include "util/Utils.h"

namespace tessel {

void TutorialBasicGameplay::Init(Level* level) {
    m_level = level;
    Utils::BindComponent(m_handAnimation, "HandAnimation", GetNode());
    Show(m_handAnimation, false);
    SetState(State::INITIAL);
}

void TutorialBasicGameplay::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::HAND_DRAGGING_ANIMATION:
            HandDrag(m_handAnimation, 0);
            break;
        case State::USER_DRAGGING:
            Show(m_handAnimation, false);
            break;
        // DONE needs no work: it is reached only from USER_DRAGGING, which has already hidden the
        // hand.
        default:
            break;
    }
}

void TutorialBasicGameplay::Update() {
    if (m_state == State::INITIAL) SetState(State::HAND_DRAGGING_ANIMATION);
}

void TutorialBasicGameplay::OnPieceDragged(Piece*) {
    if (m_state == State::HAND_DRAGGING_ANIMATION) SetState(State::USER_DRAGGING);
}

void TutorialBasicGameplay::OnPiecePlaced(Piece*) {
    if (m_state == State::USER_DRAGGING) SetState(State::DONE);
}

void TutorialBasicGameplay::OnPieceReleased(Piece*) {
    // Once a placement has set DONE, a later release no longer brings the hand back.
    if (m_state == State::USER_DRAGGING) SetState(State::HAND_DRAGGING_ANIMATION);
}

}  // namespace tessel
