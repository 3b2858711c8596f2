#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "level/Move.h"
#include "level/PuzzleModel.h"

namespace tessel {

// Counts the ways to finish a level as the player sees it: every real piece laid once, in a
// turn the level allows (the palette shape only, or any of six in rotation levels), every free
// playable cell covered once, locked cells never. Pieces already on the board stay where they
// are. A piece whose turns look alike (a straight pair, a single tile) counts each look once.
//
// It is an exact-cover search (dancing links): one column per free cell and per real piece, one
// row per way to lay a piece. It branches on the cell with the fewest ways left and gives up on
// a branch as soon as a real piece fits nowhere. The decoys have rows too, under a column that
// may stay empty: a decoy can never be part of a solution (the real pieces fill the board), but
// the search, like the player, does not know which piece is the decoy, tries it and pays for
// the dead ends it leads into.
class LevelSolver {
public:
    struct Limits {
        int64_t maxSolutions = 1000;
        int64_t maxNodes = 10'000'000;  // placements tried; a bound for huge hand-made boards
    };
    struct Result {
        int64_t solutions = 0;
        // The search stopped at a limit: there may be more solutions than counted.
        bool capped = false;
        // Placements tried: every row the search laid down, dead ends included.
        int64_t nodes = 0;
    };
    // Called with each solution's moves (one per real piece not already placed); return false
    // to stop the search.
    using Visitor = std::function<bool(std::span<const Move>)>;

    static Result Solve(const PuzzleModel& model, const Limits& limits);
    static Result Solve(const PuzzleModel& model, const Limits& limits, const Visitor& visitor);
};

}  // namespace tessel
