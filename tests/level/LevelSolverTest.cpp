#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ShippedLevels.h"
#include "engine/Json.h"
#include "level/DifficultyRating.h"
#include "level/LevelSolver.h"
#include "level/PuzzleModel.h"

using engine::Vector2Int;
using tessel::BoardProperties;
using tessel::DifficultyRating;
using tessel::LevelProperties;
using tessel::LevelSolver;
using tessel::Move;
using tessel::PieceProperties;
using tessel::PuzzleModel;

namespace {

// A level on one column of cells, rows 0..codes.size() - 1 (-2 locked), its pieces given.
LevelProperties Column(const std::vector<int>& codes, std::vector<PieceProperties> pieces) {
    BoardProperties board(1, static_cast<int32_t>(codes.size()));
    for (size_t r = 0; r < codes.size(); ++r)
        board.SetCell(0, static_cast<int32_t>(r), codes[r]);
    return LevelProperties("column", board, std::move(pieces));
}

// A vertical run of `length` tiles; palette places far apart on even columns.
PieceProperties Straight(int index, int length, bool decoy = false) {
    std::vector<Vector2Int> offsets;
    for (int r = 0; r < length; ++r)
        offsets.push_back({0, r});
    return PieceProperties(index, {2 * index, 0}, 0, decoy, offsets);
}

LevelSolver::Result Solve(const LevelProperties& level, bool turns, int64_t cap = 1000) {
    LevelSolver::Limits limits;
    limits.maxSolutions = cap;
    return LevelSolver::Solve(PuzzleModel(level, turns), limits);
}

TEST(LevelSolver, CountsSolutionsOfSmallLevels) {
    // A tile and its lower-right neighbour, shown from an even column: it must turn five steps
    // (or two) to stand upright.
    const PieceProperties slanted(0, {0, 0}, 5, false, {{0, 0}, {1, 0}});
    const struct {
        const char* what;
        LevelProperties level;
        bool turns;
        int64_t cap;
        int64_t solutions;
        bool capped;
    } CASES[] = {
        {"one way: a run of three over three cells", Column({0, 0, 0}, {Straight(0, 3)}), false,
         1000, 1, false},
        {"two ways: a pair and a triple in either order",
         Column({0, 0, 1, 1, 1}, {Straight(0, 2), Straight(1, 3)}), false, 1000, 2, false},
        {"two ways: two pairs swap", Column({0, 0, 1, 1}, {Straight(0, 2), Straight(1, 2)}), false,
         1000, 2, false},
        {"many: three pairs in any order",
         Column({0, 0, 1, 1, 2, 2}, {Straight(0, 2), Straight(1, 2), Straight(2, 2)}), false, 1000,
         6, false},
        {"many, capped",
         Column({0, 0, 1, 1, 2, 2}, {Straight(0, 2), Straight(1, 2), Straight(2, 2)}), false, 4, 4,
         true},
        {"a locked cell is never covered", Column({0, -2, 1}, {Straight(0, 1), Straight(1, 1)}),
         false, 1000, 2, false},
        {"a locked cell splits the column", Column({0, 0, -2, 1}, {Straight(0, 2), Straight(1, 1)}),
         false, 1000, 1, false},
        {"a piece that cannot fit", Column({0, 0}, {Straight(0, 3)}), false, 1000, 0, false},
        {"a turned piece in a basic level stays as shown", Column({0, 0}, {slanted}), false, 1000,
         0, false},
        {"a turned piece in a rotation level, its look counted once", Column({0, 0}, {slanted}),
         true, 1000, 1, false},
        {"a decoy is left over",
         Column({0, 0, 1}, {Straight(0, 2), Straight(1, 1), Straight(2, 1, true)}), false, 1000, 2,
         false},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const LevelSolver::Result result = Solve(c.level, c.turns, c.cap);
        EXPECT_EQ(result.solutions, c.solutions);
        EXPECT_EQ(result.capped, c.capped);
        EXPECT_GE(result.nodes, result.solutions);
    }
}

// A decoy that fits the board but blocks the solution costs search effort, never solutions.
TEST(LevelSolver, ADecoyThatFitsButBlocksAddsEffortNotSolutions) {
    // 3 x 2 board, all playable. Real: a run of two and a bent run of four. Decoy: a run of
    // three that fits every column but leaves cells no real piece can take.
    BoardProperties board(3, 2, 0);
    board.SetCell(0, 0, 0);
    board.SetCell(0, 1, 0);
    for (const auto& [c, r] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}})
        board.SetCell(c, r, 1);
    const PieceProperties pair(0, {0, 0}, 0, false, {{0, 0}, {0, 1}});
    // (1,0) (1,1) (2,0) (2,1) from odd column 1: down, then upper right of (1,1) is (2,1).
    const PieceProperties block(1, {3, 0}, 0, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    const LevelProperties plain("plain", board, {pair, block});
    LevelProperties withDecoy = plain;
    withDecoy.GetPieces().push_back(PieceProperties(2, {10, 0}, 0, true, {{0, 0}, {1, 0}}));

    for (const bool turns : {false, true}) {
        SCOPED_TRACE(turns ? "rotation" : "basic");
        const auto without = Solve(plain, turns);
        const auto with = Solve(withDecoy, turns);
        ASSERT_GE(without.solutions, 1);
        EXPECT_EQ(with.solutions, without.solutions);
        EXPECT_GT(with.nodes, without.nodes);
        EXPECT_GT(DifficultyRating::Score(with.solutions, with.nodes),
                  DifficultyRating::Score(without.solutions, without.nodes));
    }
    // The decoy really fits the board on its own.
    PuzzleModel model(withDecoy, false);
    EXPECT_TRUE(model.CanPlace({2, {0, 0}, 0}));
}

TEST(LevelSolver, SolutionsAreMovesTheModelAccepts) {
    const LevelProperties level =
        Column({0, 0, 1, 1, 2, 2}, {Straight(0, 2), Straight(1, 2), Straight(2, 2)});
    const PuzzleModel model(level, false);
    std::vector<std::vector<Move>> found;
    LevelSolver::Solve(model, {}, [&](std::span<const Move> moves) {
        found.emplace_back(moves.begin(), moves.end());
        return true;
    });
    ASSERT_EQ(found.size(), 6u);
    for (const auto& moves : found) {
        PuzzleModel play = model;
        for (const Move& move : moves)
            EXPECT_TRUE(play.Place(move));
        EXPECT_TRUE(play.IsSolved());
    }
    // The visitor may stop the search.
    int seen = 0;
    const auto stopped =
        LevelSolver::Solve(model, {}, [&](std::span<const Move>) { return ++seen < 2; });
    EXPECT_EQ(stopped.solutions, 2);

    // Pieces already laid stay: with piece 0 at the top only two orders are left.
    PuzzleModel started = model;
    ASSERT_TRUE(started.Place({0, {0, 0}, 0}));
    EXPECT_EQ(LevelSolver::Solve(started, {}).solutions, 2);
}

TEST(LevelSolver, TheNodeLimitStopsTheSearch) {
    const LevelProperties level =
        Column({0, 0, 1, 1, 2, 2}, {Straight(0, 2), Straight(1, 2), Straight(2, 2)});
    LevelSolver::Limits limits;
    limits.maxNodes = 3;
    const auto result = LevelSolver::Solve(PuzzleModel(level, false), limits);
    EXPECT_TRUE(result.capped);
    EXPECT_EQ(result.nodes, 3);
}

TEST(DifficultyRating, ScoreGrowsWithEffortAndFallsWithSolutions) {
    EXPECT_DOUBLE_EQ(DifficultyRating::Score(0, 100), 0.0);
    EXPECT_DOUBLE_EQ(DifficultyRating::Score(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(DifficultyRating::Score(1, 3), 2.0);
    EXPECT_DOUBLE_EQ(DifficultyRating::Score(2, 6), 2.0);
    EXPECT_LT(DifficultyRating::Score(10, 100), DifficultyRating::Score(1, 100));
    EXPECT_LT(DifficultyRating::Score(1, 10), DifficultyRating::Score(1, 100));

    const LevelProperties level = Column({0, 0, 1, 1}, {Straight(0, 2), Straight(1, 2)});
    const DifficultyRating rating = DifficultyRating::Rate(level, false);
    EXPECT_EQ(rating.solutions, 2);
    EXPECT_FALSE(rating.capped);
    EXPECT_EQ(rating.JsonLine("a.json"),
              "{\"file\":\"a.json\",\"solutions\":2,\"capped\":false,\"nodes\":" +
                  std::to_string(rating.nodes) +
                  ",\"difficulty\":" + engine::Json(rating.difficulty).dump() + "}");
    const auto capped = DifficultyRating::Rate(level, false, 1);
    EXPECT_EQ(capped.Lines().front(), (std::pair<std::string, std::string>{"Solutions", "1+"}));
    EXPECT_FALSE(capped.stopped) << "the solution cap still gives a difficulty";
    EXPECT_GT(capped.difficulty, 0.0);
}

// A search the node limit cut short found a lower bound of solutions and knows no difficulty;
// it never reads as a level without a solution.
TEST(DifficultyRating, ASearchCutShortGivesALowerBoundAndNoDifficulty) {
    const LevelProperties level = Column({0, 0, 1, 1}, {Straight(0, 2), Straight(1, 2)});
    struct Case {
        int64_t nodeCap;
        bool stopped;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{1'000, false}}) {
        SCOPED_TRACE(c.nodeCap);
        const DifficultyRating rating = DifficultyRating::Rate(level, false, 1000, c.nodeCap);
        EXPECT_EQ(rating.stopped, c.stopped);
        EXPECT_EQ(rating.capped, c.stopped);
        const auto line = engine::Json::parse(rating.JsonLine("a.json"));
        EXPECT_EQ(line["difficulty"].is_null(), c.stopped) << line.dump();
        EXPECT_LE(line["solutions"].get<int64_t>(), 2);
        EXPECT_EQ(rating.Lines().back().second == "unknown", c.stopped);
    }
}

// Every shipped level can be solved as its mode allows, and the solution its file records is
// among the solutions found.
TEST(LevelSolver, FindsTheStoredSolutionOfEveryShippedLevel) {
    for (const auto& shipped : leveltest::ShippedLevels()) {
        SCOPED_TRACE(shipped.path);
        const PuzzleModel model(shipped.level, shipped.turnsAllowed);
        // Each real piece's cells in the stored solution.
        std::map<int32_t, std::vector<Vector2Int>> stored;
        for (const Vector2Int cell : model.PlayableCells())
            stored[model.SolutionAt(cell)].push_back(cell);
        bool found = false;
        std::vector<Vector2Int> cells;
        LevelSolver::Limits limits;
        limits.maxSolutions = 100'000;
        const auto result = LevelSolver::Solve(model, limits, [&](std::span<const Move> moves) {
            std::map<int32_t, std::vector<Vector2Int>> laid;
            for (const Move& move : moves) {
                model.CoveredCells(move, cells);
                std::ranges::sort(cells);
                laid[move.piece] = cells;
            }
            found = laid == stored;
            return !found;
        });
        EXPECT_TRUE(found) << result.solutions << " solutions in " << result.nodes << " nodes";
    }
}

}  // namespace
