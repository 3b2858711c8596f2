#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShippedLevels.h"
#include "level/PuzzleModel.h"

using engine::Vector2Int;
using tessel::BoardProperties;
using tessel::LevelProperties;
using tessel::Move;
using tessel::PieceProperties;
using tessel::PuzzleModel;

namespace {

// Board (row by row):  0  0  1  1
//                      2  2 -2  1
//                     -1  2  2  -1
// Piece 0: a tile and its lower-right neighbour, written from an odd palette column.
// Piece 1: three tiles, shown turned one step from its place in the solution.
// Piece 2: four tiles. Piece 3: a two-tile decoy.
LevelProperties SmallLevel() {
    BoardProperties board(4, 3);
    const int cells[3][4] = {{0, 0, 1, 1}, {2, 2, -2, 1}, {-1, 2, 2, -1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            board.SetCell(c, r, cells[r][c]);
    return LevelProperties(
        "small", board,
        {PieceProperties(0, {1, 2}, 0, false, {{0, 0}, {1, 1}}),
         // Solution cells (2,0), (3,0), (3,1): a tile, its lower right and the cell below that.
         // Shown turned back one step: a tile, the one below and that one's lower left.
         PieceProperties(1, {4, 3}, 1, false, {{0, 0}, {0, 1}, {-1, 1}}),
         PieceProperties(2, {8, 3}, 0, false, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}),
         PieceProperties(3, {12, 3}, 0, true, {{0, 0}, {0, 1}})});
}

std::vector<Vector2Int> Covered(const PuzzleModel& model, Move move) {
    std::vector<Vector2Int> cells;
    model.CoveredCells(move, cells);
    return cells;
}

TEST(PuzzleModel, CoveredCellsFollowTheColumnParityAndTheTurn) {
    const PuzzleModel model(SmallLevel(), true);
    const struct {
        Move move;
        std::vector<Vector2Int> cells;
    } CASES[] = {
        {{0, {0, 0}, 0}, {{0, 0}, {1, 0}}},   // from an even column the lower right is (1, 0)
        {{0, {1, 0}, 0}, {{1, 0}, {2, 1}}},   // from an odd one it is (1, 1)
        {{0, {0, 1}, 1}, {{0, 1}, {1, 0}}},   // one turn: lower right becomes upper right
        {{0, {0, 1}, 7}, {{0, 1}, {1, 0}}},   // turns count modulo six
        {{0, {0, 1}, -5}, {{0, 1}, {1, 0}}},  // negative turns too
        {{0, {1, 1}, 3}, {{1, 1}, {0, 1}}},   // half a turn: upper left
        {{1, {2, 0}, 1}, {{2, 0}, {3, 0}, {3, 1}}},
        {{2, {0, 1}, 0}, {{0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {{0, {-1, 0}, 0}, {{-1, 0}, {0, 1}}},  // off the board: reported all the same
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << "piece " << c.move.piece << " at " << c.move.cell.x
                                        << "," << c.move.cell.y << " turned " << c.move.turns);
        EXPECT_EQ(Covered(model, c.move), c.cells);
    }
}

TEST(PuzzleModel, CanPlaceKeepsEveryRule) {
    const struct {
        const char* what;
        bool turnsAllowed;
        std::vector<Move> before;  // moves made first
        Move move;
        bool allowed;
    } CASES[] = {
        {"a piece on free cells", false, {}, {0, {0, 0}, 0}, true},
        {"on top of another piece", false, {{0, {0, 0}, 0}}, {2, {0, 1}, 0}, true},
        {"overlapping another piece", false, {{0, {0, 0}, 0}}, {2, {1, 0}, 0}, false},
        {"a piece already on the board", false, {{0, {0, 0}, 0}}, {0, {2, 0}, 0}, false},
        {"a tile past the left edge", false, {}, {0, {-1, 0}, 0}, false},
        {"a tile past the right edge", false, {}, {0, {3, 0}, 0}, false},
        {"a tile past the bottom", true, {}, {0, {1, 2}, 0}, false},
        {"a tile on a locked cell", false, {}, {0, {1, 0}, 0}, false},
        {"a tile on an absent cell", false, {}, {0, {0, 2}, 0}, false},
        {"a turned piece in a basic level", false, {}, {1, {2, 0}, 1}, false},
        {"a turned piece in a rotation level", true, {}, {1, {2, 0}, 1}, true},
        {"the palette shape in a rotation level", true, {}, {2, {0, 1}, 0}, true},
        {"six turns are the palette shape", false, {}, {0, {0, 0}, 6}, true},
        {"a decoy that fits", false, {}, {3, {0, 0}, 0}, true},
        {"a decoy over a placed piece", false, {{0, {0, 0}, 0}}, {3, {0, 0}, 0}, false},
        {"no such piece", false, {}, {4, {0, 0}, 0}, false},
        {"a negative piece", false, {}, {-1, {0, 0}, 0}, false},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        PuzzleModel model(SmallLevel(), c.turnsAllowed);
        for (const Move& m : c.before)
            ASSERT_TRUE(model.Place(m));
        const PuzzleModel before = model;
        EXPECT_EQ(model.CanPlace(c.move), c.allowed);
        EXPECT_EQ(model.Place(c.move), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(model.FreeCellCount(), before.FreeCellCount()) << "a refused move changes "
                                                                        "nothing";
            continue;
        }
        for (const Vector2Int cell : Covered(model, c.move))
            EXPECT_EQ(model.PieceAt(cell), c.move.piece);
        EXPECT_EQ(model.Placement(c.move.piece)->cell, c.move.cell);
    }
}

TEST(PuzzleModel, SolvedWhenEveryPlayableCellIsCoveredAndNotBefore) {
    PuzzleModel model(SmallLevel(), true);
    EXPECT_EQ(model.FreeCellCount(), 9);
    EXPECT_EQ(model.PlayableCells().size(), 9u);
    std::vector<Move> solution;
    for (int piece = 0; piece < 3; ++piece) {
        const std::optional<Move> move = model.SolutionMove(piece);
        ASSERT_TRUE(move) << piece;
        solution.push_back(*move);
    }
    EXPECT_EQ(solution[1], (Move{1, {2, 0}, 1}));
    EXPECT_FALSE(model.SolutionMove(3)) << "a decoy has no place in the solution";
    for (const Move& move : solution) {
        EXPECT_FALSE(model.IsSolved());
        ASSERT_TRUE(model.Place(move));
        EXPECT_TRUE(model.IsPieceInSolution(move.piece));
    }
    EXPECT_TRUE(model.IsSolved());
    EXPECT_FALSE(model.CanPlace({3, {0, 0}, 0})) << "no room is left for the decoy";

    model.Remove(1);
    EXPECT_FALSE(model.IsSolved());
    EXPECT_EQ(model.FreeCellCount(), 3);
    EXPECT_EQ(model.PieceAt({3, 1}), PuzzleModel::NO_PIECE);
    EXPECT_FALSE(model.IsPlaced(1));
    model.Remove(1);  // twice is harmless
    EXPECT_EQ(model.FreeCellCount(), 3);

    // A decoy on the cells of piece 0 blocks the solution.
    PuzzleModel blocked(SmallLevel(), true);
    ASSERT_TRUE(blocked.Place({3, {0, 0}, 0}));
    EXPECT_FALSE(blocked.CanPlace(solution[0]));
    EXPECT_TRUE(blocked.Place(solution[1]));
    EXPECT_FALSE(blocked.IsPieceInSolution(3));
}

TEST(PuzzleModel, ACopyIsIndependent) {
    PuzzleModel model(SmallLevel(), false);
    ASSERT_TRUE(model.Place({0, {0, 0}, 0}));
    PuzzleModel copy = model;
    ASSERT_TRUE(copy.Place({2, {0, 1}, 0}));
    copy.Remove(0);
    EXPECT_TRUE(model.IsPlaced(0));
    EXPECT_FALSE(model.IsPlaced(2));
    EXPECT_EQ(model.FreeCellCount(), 7);
    EXPECT_EQ(copy.FreeCellCount(), 5);
}

TEST(PuzzleModel, PlaceSolutionShowsEvenAMismatchedPieceOnItsCells) {
    LevelProperties level = SmallLevel();
    // Piece 2's shape no longer matches its four cells.
    level.GetPieces()[2].SetTileOffsets({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    PuzzleModel model(level, false);
    EXPECT_FALSE(model.SolutionMove(2));
    ASSERT_TRUE(model.Place({0, {0, 0}, 0}));
    ASSERT_TRUE(model.PlaceSolution(2));
    EXPECT_TRUE(model.IsPieceInSolution(2));
    EXPECT_FALSE(model.Placement(2)) << "laid by its cells, not by a move";
    ASSERT_TRUE(model.PlaceSolution(1)) << "a turned piece lies in place even in basic mode";
    EXPECT_TRUE(model.IsSolved());
    model.Remove(2);
    EXPECT_EQ(model.FreeCellCount(), 4);
    EXPECT_FALSE(model.PlaceSolution(3)) << "a decoy has no cells";
}

// The model and the level check agree: every real piece of every shipped level, turned as its
// file says, lies on its own cells, and those moves solve the level in its own mode.
TEST(PuzzleModel, EveryShippedLevelIsSolvedByItsSolutionMoves) {
    const auto levels = leveltest::ShippedLevels();
    ASSERT_GE(levels.size(), 50u);
    for (const auto& shipped : levels) {
        SCOPED_TRACE(shipped.path);
        PuzzleModel model(shipped.level, shipped.turnsAllowed);
        for (int piece = 0; piece < model.PieceCount(); ++piece) {
            if (model.IsDecoy(piece)) continue;
            const std::optional<Move> move = model.SolutionMove(piece);
            ASSERT_TRUE(move) << piece;
            EXPECT_TRUE(model.Place(*move)) << piece;
        }
        EXPECT_TRUE(model.IsSolved());
    }
}

}  // namespace
