#pragma once

#include <string>
#include <vector>

#include "level/LevelProperties.h"

namespace tessel {

// What the game relies on in a level, checked: every piece starts at offset (0, 0) with no tile
// twice, turns 0..5, the solution's pieces come before the decoys, every cell code names a
// real piece, and every real piece, turned by its rotation, has exactly the shape of its cells
// on the board.
class LevelCheck {
public:
    LevelCheck() = delete;

    // One line per fault; empty for a sound level.
    static std::vector<std::string> Faults(const LevelProperties& level);

    // The palette cells of a piece's tiles turned by `steps` about its first tile.
    static std::vector<engine::Vector2Int> TurnedCells(const PieceProperties& piece, int steps);
};

}  // namespace tessel
