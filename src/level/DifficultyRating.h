#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelSolver.h"

namespace tessel {

class LevelProperties;
class PuzzleModel;

// How hard a level is: its solutions as the player sees the level (up to a cap), the search
// effort of counting them, and a difficulty score from both.
//
//     difficulty = log2(1 + nodes / max(1, solutions))
//
// `nodes` is every placement the exact-cover search tried, dead ends included, always filling
// first the cell or piece with the fewest ways left, which is how a careful player works (the
// corner cell that only one piece fits). Counting every solution walks the whole tree; with k
// solutions spread through it, one is met after about 1/k of that walk, so nodes / solutions
// is the trial and error one solution costs. A level with a single solution pays for the whole
// tree; a board that many arrangements fill pays little. Decoys and turns show up by
// themselves: each adds placements that lead nowhere. The logarithm makes the scale even: one
// point more is twice the trial and error, which is how players compare levels ("twice as
// long"), and it keeps a huge hand-made board from swamping the scale. A level with no
// solution has difficulty 0 and solutions 0; check `solutions` first. A search that stopped at
// its node limit before the solution cap (`stopped`) knows neither: `solutions` is only what it
// found so far, a lower bound, and there is no difficulty.
struct DifficultyRating {
    int64_t solutions = 0;
    bool capped = false;
    int64_t nodes = 0;
    double difficulty = 0.0;
    bool stopped = false;  // the node limit ended the search: no difficulty, solutions at least

    static constexpr int64_t DEFAULT_SOLUTION_CAP = 1000;

    // Rates the level in play from where it stands (placed pieces stay).
    static DifficultyRating Rate(const PuzzleModel& model,
                                 int64_t solutionCap = DEFAULT_SOLUTION_CAP,
                                 int64_t nodeCap = LevelSolver::Limits{}.maxNodes);
    // Rates a level from its start; `turnsAllowed` for rotation levels.
    static DifficultyRating Rate(const LevelProperties& level, bool turnsAllowed,
                                 int64_t solutionCap = DEFAULT_SOLUTION_CAP,
                                 int64_t nodeCap = LevelSolver::Limits{}.maxNodes);
    // The score from the figures, as documented above.
    static double Score(int64_t solutions, int64_t nodes);

    // Label and value pairs for a statistics panel or a report: "Solutions" ("1000+" when
    // capped), "Search nodes", "Difficulty" (two decimals; "unknown" when stopped).
    std::vector<std::pair<std::string, std::string>> Lines() const;
    // {"file", "solutions", "capped", "nodes", "difficulty"} as one JSON line; "difficulty" is
    // null when the search stopped at its node limit.
    std::string JsonLine(const std::string& file) const;
};

}  // namespace tessel
