/*
 * Keeps the list of ghosts for the loaded level and decides which one to reveal next. Load must
 * run first, since the other methods work on the list it builds; before that they find nothing and
 * return false, zero or simply do nothing.
 */
#include "play/Hints.h"

#include "engine/Node.h"
#include "play/Board.h"
#include "play/HintPiece.h"
#include "play/Piece.h"

namespace tessel {

void Hints::Load(Board* board, const std::vector<Piece*>& pieces) {
    for (HintPiece* hint : m_hintPieces) {
        hint->GetNode()->SetActive(false);
        engine::Node::Destroy(hint->GetNode());
    }
    m_hintPieces.clear();
    m_board = board;
    m_pieces = pieces;
    for (Piece* piece : pieces) {
        if (!piece || piece->fake()) continue;
        m_hintPieces.push_back(HintPiece::Create(GetNode(), piece, board));
    }
}

bool Hints::ShowNext(bool animate) {
    for (HintPiece* hint : m_hintPieces) {
        // Ghosts already showing are passed over, so repeated calls reveal further pieces. When
        // none is left the result is false, which lets Level avoid charging for a hint.
        if (hint->shown() || (m_board && m_board->IsPieceInCorrectPosition(hint->piece())))
            continue;
        hint->Show(animate);
        return true;
    }
    return false;
}

void Hints::Show(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_hintPieces.size()) return;
    m_hintPieces[static_cast<size_t>(index)]->Show(false);
}

void Hints::Hide() {
    for (HintPiece* hint : m_hintPieces)
        hint->Hide();
}

engine::Vector2 Hints::GetPosition(const Piece* piece) const {
    if (!piece) return {};
    for (const HintPiece* hint : m_hintPieces) {
        // Matched by piece index rather than list position, so a decoy, which has no ghost, falls
        // through to zero.
        if (hint->piece() && hint->piece()->index() == piece->index())
            return hint->GetNode()->GetPosition();
    }
    return {};
}

}  // namespace tessel
