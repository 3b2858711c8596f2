/*
 * Runs the steps of BoardGenerator one by one on small grids, then whole boards through Generate,
 * and checks rules that must hold whatever is drawn. Where chance plays a part, a test fixes the
 * shared engine::Random state with InitState, calls a step and inspects the grid. A cell holds P,
 * E, L or the index, from 0, of the piece it was assigned to. Expected results are worked out by
 * hand or by a simpler method in the test, such as a flood fill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "generator/BoardGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "level/HexGrid.h"

using engine::Random;
using engine::Vector2Int;
using tessel::BoardGenerator;
using tessel::BoardProperties;
using tessel::HexGrid;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;
using Grid = BoardGenerator::Grid;

namespace {

// Codes from 0 up are piece indices, so these three must stay distinct from them. The last test
// also relies on P lying below L.
constexpr int32_t P = BoardGenerator::PLAYABLE_PIECE;
constexpr int32_t E = BoardGenerator::EMPTY_CELL;
constexpr int32_t L = BoardGenerator::LOCKED_CELL;

class BoardGeneratorTest : public ::testing::Test {
protected:
    // Random is one state shared by all tests. Each leaves it wherever its last draw ended, so it
    // is reset here to give the next test the same start in any order.
    void TearDown() override { Random::InitState(0); }
};

// A seed whose first integer draw in [0, bound) is `value`.
uint32_t SeedDrawing(int32_t value, int32_t bound) {
    // The loop has no other end, so value must lie in 0 to bound - 1. The matching draw is already
    // used up on return: the caller has to call InitState with the result before the tested code
    // draws.
    for (uint32_t seed = 0;; ++seed) {
        Random::InitState(seed);
        if (Random::Range(0, bound) == value) return seed;
    }
}

std::set<Vector2Int> CellsHolding(const Grid& grid, std::function<bool(int32_t)> test) {
    std::set<Vector2Int> cells;
    for (int c = 0; c < grid.width; ++c)
        for (int r = 0; r < grid.height; ++r)
            if (test(grid.At(c, r))) cells.insert({c, r});
    return cells;
}

// Connected under hex adjacency.
bool Connected(const std::set<Vector2Int>& cells) {
    // An empty set counts as connected, so a caller that expects cells must check for them itself.
    if (cells.empty()) return true;
    std::set<Vector2Int> seen{*cells.begin()};
    std::vector<Vector2Int> stack{*cells.begin()};
    while (!stack.empty()) {
        const Vector2Int cell = stack.back();
        stack.pop_back();
        for (int d = 0; d < 6; ++d) {
            const Vector2Int n = HexGrid::GetNeighbor(cell, d);
            // insert tells whether the cell is new, so each cell is stacked once and the walk
            // ends.
            if (cells.count(n) && seen.insert(n).second) stack.push_back(n);
        }
    }
    return seen.size() == cells.size();
}

// Over 300 seeds a case, the count and the sizes stay within their inclusive limits. A size of 1
// may occur once at most, unless the range is 1-1. For 2 pieces of 1-2, the sizes 1 and 2 pass but
// 1 and 1 do not.
TEST_F(BoardGeneratorTest, PieceSizesHoldAtMostOneSingleTile) {
    struct Case {
        int countMin, countMax, sizeMin, sizeMax;
        bool onlySingles;
    };
    const Case cases[] = {{1, 1, 1, 1, true},
                          {3, 6, 1, 1, true},
                          {4, 8, 1, 3, false},
                          {4, 5, 2, 6, false},
                          {2, 2, 1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countMin << "-" << c.countMax << " pieces of "
                                        << c.sizeMin << "-" << c.sizeMax);
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
        params.SetPieceCountMin(c.countMin);
        params.SetPieceCountMax(c.countMax);
        params.SetPieceSizeMin(c.sizeMin);
        params.SetPieceSizeMax(c.sizeMax);
        for (uint32_t seed = 0; seed < 300; ++seed) {
            Random::InitState(seed);
            const auto sizes = BoardGenerator::GeneratePieceSizes(params);
            ASSERT_GE(static_cast<int>(sizes.size()), c.countMin);
            ASSERT_LE(static_cast<int>(sizes.size()), c.countMax);
            const auto singles = std::ranges::count(sizes, 1);
            for (const int size : sizes) {
                ASSERT_GE(size, c.sizeMin);
                ASSERT_LE(size, c.sizeMax);
            }
            if (c.onlySingles) {
                ASSERT_EQ(singles, static_cast<long>(sizes.size()));
            } else {
                ASSERT_LE(singles, 1);
            }
        }
    }
}

// A mirror is width - 1 - column or height - 1 - row. On the 5 x 4 grid (1, 1) gives column 5 - 1
// - 1 = 3 and row 4 - 1 - 1 = 2; both flags together add (3, 2).
TEST_F(BoardGeneratorTest, SetCellMirrorsByColumnAndRowNumbers) {
    struct Case {
        bool horizontal, vertical;
        std::set<Vector2Int> expected;
    };
    const Case cases[] = {
        {false, false, {{1, 1}}},
        {true, false, {{1, 1}, {3, 1}}},
        {false, true, {{1, 1}, {1, 2}}},
        {true, true, {{1, 1}, {3, 1}, {1, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        Grid grid(5, 4);
        BoardGenerator::SetCell(P, grid, 1, 1, c.horizontal, c.vertical);
        EXPECT_EQ(CellsHolding(grid, [](int32_t v) { return v == P; }), c.expected);
        // Outside the grid nothing changes, mirrors included.
        BoardGenerator::SetCell(P, grid, -1, 1, c.horizontal, c.vertical);
        BoardGenerator::SetCell(P, grid, 2, 4, c.horizontal, c.vertical);
        EXPECT_EQ(CellsHolding(grid, [](int32_t v) { return v == P; }), c.expected);
    }
    // The middle column of an odd width is its own mirror.
    Grid grid(5, 4);
    BoardGenerator::SetCell(L, grid, 2, 1, true, false);
    EXPECT_EQ(BoardGenerator::LockedCount(grid), 1);
}

TEST_F(BoardGeneratorTest, SeedShapesOutsideASmallGridAreDropped) {
    // SeedCells picks its shape with its first draw, out of 19, so this seed forces shape 14.
    // InitState then rewinds to just before that draw.
    const uint32_t seed = SeedDrawing(14, 19);
    Random::InitState(seed);
    Grid grid(3, 3);
    LevelGeneratorStats stats;
    BoardGenerator::SeedCells(grid, false, false, stats);
    EXPECT_EQ(stats.dilationSeedIndex, 14);
    // Of the 14 cells of shape 14 around (1, 1) only (-1, 1) and (1, 1) land inside.
    EXPECT_EQ(CellsHolding(grid, [](int32_t v) { return v == P; }),
              (std::set<Vector2Int>{{0, 2}, {2, 2}}));

    // Mirrored left to right on an odd width every seeded cell has its mirror.
    for (uint32_t s = 0; s < 40; ++s) {
        Random::InitState(s);
        Grid wide(9, 7);
        BoardGenerator::SeedCells(wide, true, false, stats);
        for (const Vector2Int cell : CellsHolding(wide, [](int32_t v) { return v == P; }))
            EXPECT_EQ(wide.At(8 - cell.x, cell.y), P);
    }
}

// A hex cell has 6 neighbours and the next ring has 12, so one cell grows to 7 and then 19. From
// (3, 3) both rings fit in the 7 x 7 grid; nearer the border the counts would be lower.
TEST_F(BoardGeneratorTest, DilationAddsOneRingAndIslandsCountSeparateGroups) {
    Grid grid(7, 7);
    grid.At(3, 3) = P;
    BoardGenerator::Dilate(grid);
    EXPECT_EQ(BoardGenerator::PlayableCellCount(grid), 7);
    BoardGenerator::Dilate(grid);
    EXPECT_EQ(BoardGenerator::PlayableCellCount(grid), 19);
    EXPECT_EQ(BoardGenerator::IslandCount(grid), 1);

    Grid two(9, 5);
    for (const Vector2Int cell : {Vector2Int{0, 0}, {1, 0}, {0, 1}, {6, 3}, {7, 3}, {8, 3}})
        two.At(cell.x, cell.y) = P;
    EXPECT_EQ(BoardGenerator::IslandCount(two), 2);
    // Locked and assigned cells belong to no island, and split what they separate.
    two.At(7, 3) = L;
    EXPECT_EQ(BoardGenerator::IslandCount(two), 3);
    // Code 0 gives the cell to piece 0. It leaves the island search but stays playable: three
    // cells at the top left plus (6, 3) and (8, 3) make 5, without the locked one.
    two.At(0, 0) = 0;
    EXPECT_EQ(BoardGenerator::IslandCount(two), 3) << "(1, 0) and (0, 1) still touch";
    EXPECT_EQ(BoardGenerator::PlayableCellCount(two), 5) << "assigned cells are playable";
}

// Small grids count their islands as bits, large ones cell by cell: both agree with a plain
// flood fill over HexGrid's neighbours, on grids of every parity of width and height.
TEST_F(BoardGeneratorTest, IslandsOfSmallAndLargeGridsMatchAPlainFloodFill) {
    const auto flood = [](const Grid& grid) {
        std::vector<char> seen(grid.cells.size(), 0);
        int islands = 0;
        for (int32_t c = 0; c < grid.width; ++c) {
            for (int32_t r = 0; r < grid.height; ++r) {
                if (grid.At(c, r) != P || seen[grid.Index(c, r)]) continue;
                ++islands;
                std::vector<Vector2Int> todo{{c, r}};
                seen[grid.Index(c, r)] = 1;
                while (!todo.empty()) {
                    const Vector2Int cell = todo.back();
                    todo.pop_back();
                    for (const Vector2Int n : tessel::HexGrid::GetNeighbors(
                             cell.x, cell.y, 0, grid.width, 0, grid.height)) {
                        if (grid.At(n.x, n.y) == P && !seen[grid.Index(n.x, n.y)]) {
                            // Marked when pushed, not when popped, or a cell with two neighbours
                            // in the island could be stacked twice.
                            seen[grid.Index(n.x, n.y)] = 1;
                            todo.push_back(n);
                        }
                    }
                }
            }
        }
        return islands;
    };
    const Vector2Int sizes[] = {{1, 1}, {2, 2},   {3, 5},  {5, 3},  {8, 8},  {9, 7}, {7, 9},
                                {9, 9}, {15, 15}, {1, 40}, {40, 1}, {2, 32}, {32, 2}};
    for (const Vector2Int size : sizes) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            Random::InitState(seed);
            Grid grid(size.x, size.y);
            // The share of playable cells climbs from 0.3 at seed 0 to 0.885 at seed 39, so the
            // grids range from scattered cells to nearly full ones.
            const float share = 0.3f + 0.015f * static_cast<float>(seed);
            for (int32_t& cell : grid.cells)
                cell = Random::Value() < share ? P : (Random::Value() < 0.2f ? L : E);
            ASSERT_EQ(BoardGenerator::IslandCount(grid), flood(grid))
                << size.x << " x " << size.y << " seed " << seed;
        }
    }
}

// A Shave that returns true must have removed a cell and kept the number of islands, which need
// not be 1. The grid has 63 cells, so at most 63 calls can succeed and the limit of 100 is not
// reached.
TEST_F(BoardGeneratorTest, ShavingRemovesRimCellsWithoutSplittingTheBoard) {
    for (uint32_t seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        Grid grid(9, 7);
        LevelGeneratorStats stats;
        const bool mirror = seed % 2 == 0;
        BoardGenerator::SeedCells(grid, mirror, seed % 3 == 0, stats);
        BoardGenerator::Dilate(grid);
        const int islands = BoardGenerator::IslandCount(grid);
        int count = BoardGenerator::PlayableCellCount(grid);
        for (int i = 0; i < 100 && BoardGenerator::Shave(grid, mirror, false); ++i) {
            ASSERT_EQ(BoardGenerator::IslandCount(grid), islands) << "seed " << seed;
            const int now = BoardGenerator::PlayableCellCount(grid);
            ASSERT_LT(now, count);
            count = now;
        }
    }
}

TEST_F(BoardGeneratorTest, LockedCellsAreInnerCellsAndTheirMirrors) {
    int singles = 0, pairs = 0;
    for (uint32_t seed = 0; seed < 80; ++seed) {
        Random::InitState(seed);
        Grid grid(7, 6, P);
        grid.At(2, 2) = E;  // cells next to an empty cell never qualify
        const Grid before = grid;
        ASSERT_TRUE(BoardGenerator::AddLockedCell(grid, true, false));
        const auto locked = CellsHolding(grid, [](int32_t v) { return v == L; });
        ASSERT_FALSE(locked.empty());
        // Looks for the locked cell that met the condition, as its mirror need not: the hole at
        // (2, 2) has no twin at (4, 2). The size check matters because all_of would accept the
        // shorter list of a border cell.
        const Vector2Int first = *std::ranges::find_if(locked, [&](Vector2Int cell) {
            return HexGrid::GetNeighbors(cell.x, cell.y, 0, 7, 0, 6).size() == 6 &&
                   std::ranges::all_of(HexGrid::GetNeighbors(cell.x, cell.y, 0, 7, 0, 6),
                                       [&](Vector2Int n) { return before.At(n.x, n.y) == P; });
        });
        EXPECT_GT(first.x, 0);
        EXPECT_LT(first.x, 6);
        EXPECT_GT(first.y, 0);
        EXPECT_LT(first.y, 5);
        EXPECT_TRUE(locked.count({6 - first.x, first.y})) << "the left-right mirror";
        (locked.size() == 1 ? singles : pairs) += 1;
        // With 7 columns the mirror of column x is 6 - x. Column 3 mirrors onto itself and locks
        // one cell, while column 1 pairs with 5 and locks two.
        EXPECT_EQ(locked.size(), first.x == 3 ? 1u : 2u);
    }
    EXPECT_GT(singles, 0);
    EXPECT_GT(pairs, 0);
    Grid flat(5, 2, P);
    EXPECT_FALSE(BoardGenerator::AddLockedCell(flat, false, false))
        << "no cell has six neighbours inside";
}

// Trim cuts to the used rows and columns, but starts on an even column so that odd columns stay
// odd. Columns 5 and 6 become 4 to 7, width 4, and column 5 moves to 5 - 4 = 1. With columns 5 to
// 8 there is no column 9 to add, so 4 to 8 gives width 5.
TEST_F(BoardGeneratorTest, TrimKeepsColumnParity) {
    struct Case {
        int width;
        std::vector<Vector2Int> cells;
        int trimmedWidth, trimmedHeight;
        Vector2Int firstCell;  // where cells[0] ends up
    };
    const Case cases[] = {
        {9, {{5, 1}, {6, 2}}, 4, 2, {1, 0}},  // starts at column 4, ends one past column 6
        {9, {{5, 1}, {8, 3}}, 5, 3, {1, 0}},  // no column beyond the last one
        {9, {{2, 4}, {3, 4}}, 2, 1, {0, 0}},  // even first column: as found
        {9, {{4, 2}, {4, 2}}, 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        Grid grid(c.width, 5);
        // The first cell is locked so that it can be found after the trim. Comparing positions
        // keeps it locked in the last case, which lists the same cell twice.
        for (const Vector2Int cell : c.cells)
            grid.At(cell.x, cell.y) = cell == c.cells[0] ? L : P;
        BoardGenerator::Trim(grid);
        EXPECT_EQ(grid.width, c.trimmedWidth);
        EXPECT_EQ(grid.height, c.trimmedHeight);
        EXPECT_EQ(grid.At(c.firstCell.x, c.firstCell.y), L) << "locked cells are kept";
    }
}

// The last argument is the size. Size 0 still claims a start cell, and the playable count stays 9
// because assigned cells remain playable. A grid without P cells offers no start, so the call
// returns false.
TEST_F(BoardGeneratorTest, WalksPlaceTheirStartEvenForNoSize) {
    Grid grid(3, 3, P);
    Random::InitState(3);
    EXPECT_TRUE(BoardGenerator::AssignPiece(grid, 0, 0));
    EXPECT_EQ(BoardGenerator::PlayableCellCount(grid), 9);
    EXPECT_EQ(CellsHolding(grid, [](int32_t v) { return v == 0; }).size(), 1u);
    EXPECT_TRUE(BoardGenerator::AssignPiece(grid, 1, 4));
    EXPECT_TRUE(Connected(CellsHolding(grid, [](int32_t v) { return v == 1; })));
    EXPECT_FALSE(BoardGenerator::AllCellsAssigned(grid));
    Grid none(2, 2, E);
    EXPECT_FALSE(BoardGenerator::AssignPiece(none, 0, 1));
}

// A refusal must use up the draws for the sizes and three chances and no more, so that the random
// stream goes on from a known point. Three pieces of 3 fill all 9 cells and fail. In the last case
// 2 x 4 = 8 is below 9, but the wanted lock makes it 9.
TEST_F(BoardGeneratorTest, GridsTooSmallFailAfterTheirDrawsAndNothingElse) {
    struct Case {
        int width, height, countMin, sizeMin;
        float locked;
    };
    // The sizes (plus a wanted lock) must fit below the cell count.
    const Case cases[] = {{0, 7, 4, 2, 0.0f}, {9, 0, 4, 2, 0.0f}, {3, 3, 4, 3, 0.0f},
                          {3, 3, 3, 3, 0.0f}, {4, 2, 2, 4, 0.0f}, {3, 3, 2, 4, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
        params.SetWidth(c.width);
        params.SetHeight(c.height);
        params.SetPieceCountMin(c.countMin);
        params.SetPieceCountMax(c.countMin);
        params.SetPieceSizeMin(c.sizeMin);
        params.SetPieceSizeMax(c.sizeMin);
        params.SetLockedCells(c.locked);
        Random::InitState(9);
        LevelGeneratorStats stats;
        EXPECT_FALSE(BoardGenerator().Generate(params, stats).has_value());
        const auto after = Random::GetState();
        // The same draws by hand: the sizes, then the three chances.
        Random::InitState(9);
        BoardGenerator::GeneratePieceSizes(params);
        Random::Value();
        Random::Value();
        Random::Value();
        EXPECT_EQ(after, Random::GetState());
    }
}

// Seeds that give no board are passed over. The lockedBoards check at the end makes sure that
// boards did come out and that the locked cells were put to the test.
TEST_F(BoardGeneratorTest, BoardsAreCutIntoConnectedPiecesMatchingTheFigures) {
    int lockedBoards = 0;
    for (uint32_t seed = 0; seed < 150; ++seed) {
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(static_cast<int32_t>(seed));
        Random::InitState(seed);
        LevelGeneratorStats stats;
        const auto board = BoardGenerator().Generate(params, stats);
        if (!board) continue;
        EXPECT_EQ(board->GetWidth(), stats.boardWidth);
        EXPECT_EQ(board->GetHeight(), stats.boadrHeight);
        EXPECT_EQ(board->PlayableCellCount(), stats.playbleCellCount);
        int locked = 0, pieces = 0;
        for (const int32_t code : board->GetCells()) {
            locked += code == L ? 1 : 0;
            // Piece codes run from 0, so the highest plus 1 is the number of pieces. A skipped
            // index shows up below as an empty set.
            pieces = std::max(pieces, code + 1);
            EXPECT_GE(code, L) << "no cell is left unassigned";
        }
        EXPECT_EQ(locked, stats.lockedTileCount);
        lockedBoards += locked > 0 ? 1 : 0;
        for (int index = 0; index < pieces; ++index) {
            std::set<Vector2Int> cells;
            for (int c = 0; c < board->GetWidth(); ++c)
                for (int r = 0; r < board->GetHeight(); ++r)
                    if (board->GetCell(c, r) == index) cells.insert({c, r});
            EXPECT_FALSE(cells.empty()) << "piece " << index << " of seed " << seed;
            EXPECT_TRUE(Connected(cells)) << "piece " << index << " of seed " << seed;
        }
        // The trimmed board starts on an even column with something in column 0 or 1.
        bool leftEdge = false;
        for (int r = 0; r < board->GetHeight(); ++r)
            leftEdge = leftEdge || board->GetCell(0, r) != E || board->GetCell(1, r) != E;
        EXPECT_TRUE(leftEdge);
    }
    EXPECT_GT(lockedBoards, 0);
}

}  // namespace
