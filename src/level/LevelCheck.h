#pragma once

#include <string>
#include <vector>

#include "level/LevelProperties.h"

namespace tessel {

// What the game relies on in a level, checked: a board of at most 9 x 9 cells with at least one
// playable cell, at least one piece, every real piece on the 17 x 7 palette without overlapping
// another, every piece starts at offset (0, 0) with no tile
// twice, turns 0..5, the solution's pieces come before the decoys, every cell code names a
// real piece, and every real piece, turned by its rotation, has exactly the shape of its cells
// on the board.
class LevelCheck {
public:
    LevelCheck() = delete;

    // What the play screen can show.
    static constexpr int32_t MAX_BOARD_WIDTH = 9;
    static constexpr int32_t MAX_BOARD_HEIGHT = 9;
    static constexpr int32_t PALETTE_WIDTH = 17;
    static constexpr int32_t PALETTE_HEIGHT = 7;

    // One line per fault; empty for a sound level.
    static std::vector<std::string> Faults(const LevelProperties& level);

    // Whether a sound level can only be solved by turning pieces: some real piece, as it lies on
    // the palette, is not the shape of its cells on the board.
    static bool NeedsTurns(const LevelProperties& level);

    // The palette cells of a piece's tiles turned by `steps` about its first tile.
    static std::vector<engine::Vector2Int> TurnedCells(const PieceProperties& piece, int steps);
};

}  // namespace tessel
