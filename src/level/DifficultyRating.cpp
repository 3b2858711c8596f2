#include "level/DifficultyRating.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Json.h"
#include "level/LevelProperties.h"
#include "level/PuzzleModel.h"

namespace tessel {

namespace {

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

double DifficultyRating::Score(int64_t solutions, int64_t nodes) {
    // Leaving here also keeps the division below from dividing by zero.
    if (solutions <= 0) return 0.0;
    // 30 nodes over 2 solutions give 15, and log2(1 + 15) = 4; the added 1 makes 0 nodes score 0
    // instead of minus infinity.
    const double perSolution =
        static_cast<double>(std::max<int64_t>(nodes, 0)) / static_cast<double>(solutions);
    // Rounded to hundredths so the figure reads the same in every report.
    return std::round(std::log2(1.0 + perSolution) * 100.0) / 100.0;
}

DifficultyRating DifficultyRating::Rate(const PuzzleModel& model, int64_t solutionCap,
                                        int64_t nodeCap) {
    LevelSolver::Limits limits;
    limits.maxSolutions = solutionCap;
    limits.maxNodes = nodeCap;
    const LevelSolver::Result result = LevelSolver::Solve(model, limits);
    DifficultyRating rating;
    rating.solutions = result.solutions;
    rating.capped = result.capped;
    rating.nodes = result.nodes;
    rating.stopped = result.capped && result.solutions < solutionCap;
    rating.difficulty = rating.stopped ? 0.0 : Score(result.solutions, result.nodes);
    return rating;
}

DifficultyRating DifficultyRating::Rate(const LevelProperties& level, bool turnsAllowed,
                                        int64_t solutionCap, int64_t nodeCap) {
    return Rate(PuzzleModel(level, turnsAllowed), solutionCap, nodeCap);
}

std::vector<std::pair<std::string, std::string>> DifficultyRating::Lines() const {
    return {
        {"Solutions", std::to_string(solutions) + (capped ? "+" : "")},
        {"Search nodes", std::to_string(nodes)},
        {"Difficulty", stopped ? std::string("unknown") : TwoDecimals(difficulty)},
    };
}

std::string DifficultyRating::JsonLine(const std::string& file) const {
    engine::Json line = engine::Json::object();
    line["file"] = file;
    line["solutions"] = solutions;
    line["capped"] = capped;
    line["nodes"] = nodes;
    // A search cut short has found a lower bound of solutions and no difficulty: a 0 here
    // would read as a level without a solution.
    line["difficulty"] = stopped ? engine::Json(nullptr) : engine::Json(difficulty);
    // A file name that is not UTF-8 must not stop the report.
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace tessel
