#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tessel {

class Board;
class HintPiece;
class Piece;

// The hint ghosts of a level, one per real piece in piece order (decoys come last in a level,
// so ghost k belongs to piece k).
class Hints : public engine::Component {
public:
    void Init() {}
    // Replaces the ghosts with one per real piece.
    void Load(Board* board, const std::vector<Piece*>& pieces);
    // Shows the first ghost not shown whose piece is not in its place; true if one was.
    bool ShowNext(bool animate);
    // Shows ghost `index` at once; ignored out of range.
    void Show(int index);
    void Hide();
    // World position of the ghost of the piece's index; zero without one.
    engine::Vector2 GetPosition(const Piece* piece) const;
    const std::vector<HintPiece*>& hintPieces() const { return m_hintPieces; }

private:
    Board* m_board = nullptr;
    std::vector<Piece*> m_pieces;
    std::vector<HintPiece*> m_hintPieces;
};

}  // namespace tessel
