/*
 * Exercises the steps that turn a cut board into pieces on the palette, mostly on small hand-made
 * input. The order matters: GetBoardPieces collects cells, MeasurePieces finds pivot and bounds,
 * and CalculateTileOffsets expresses the tiles relative to the pivot; after that pieces may be
 * turned, laid out in rows and placed. Offsets start in the form for even columns, and ShiftParity
 * changes them for an odd one. The fixture resets the shared random state after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"
#include "generator/BoardGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/PiecesGenerator.h"
#include "level/HexGrid.h"
#include "progress/LevelManager.h"

using engine::Random;
using engine::Vector2Int;
using engine::Vector3Int;
using tessel::BoardProperties;
using tessel::HexGrid;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;
using tessel::LevelManager;
using tessel::PiecesGenerator;
using Piece = PiecesGenerator::Piece;

namespace {

class PiecesGeneratorTest : public ::testing::Test {
protected:
    void TearDown() override { Random::InitState(0); }
};

// A 5 x 4 board cut into four pieces, row by row:
//   0 0 1 1 -1
//   0 2 1 3  3
//   2 2 -2 3 -1
//  -1 2 -1 -1 -1
BoardProperties FourPieceBoard() {
    // Indexed by row first, while SetCell takes the column first. Negative values belong to no
    // piece, so GetBoardPieces returns four pieces, numbered 0 to 3.
    const int rows[4][5] = {
        {0, 0, 1, 1, -1}, {0, 2, 1, 3, 3}, {2, 2, -2, 3, -1}, {-1, 2, -1, -1, -1}};
    BoardProperties board(5, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            board.SetCell(c, r, rows[r][c]);
    return board;
}

// Cells of a shape in cube form, moved so the least is the origin.
std::set<Vector3Int> Shape(const std::vector<Vector2Int>& cells) {
    // Cube coordinates are used because a step has the same value there wherever it starts, while
    // its offset form depends on whether the column is odd. Cell lists can thus be compared even
    // when they start from different columns.
    std::set<Vector3Int> cubes;
    for (const Vector2Int cell : cells)
        cubes.insert(HexGrid::OffsetToCube(cell));
    std::set<Vector3Int> moved;
    // The set is ordered, so begin() is the least cube; the input must not be empty. Moving all
    // cubes alike keeps that order, so equal shapes give equal sets.
    const Vector3Int least = *cubes.begin();
    for (const Vector3Int c : cubes)
        moved.insert({c.x - least.x, c.y - least.y, c.z - least.z});
    return moved;
}

std::vector<Vector2Int> CellsOf(const Piece& piece) {
    std::vector<Vector2Int> cells;
    // Plain addition gives the right cells only when the offsets are in the form for the
    // location's column, so an odd column needs ShiftParity first.
    for (const Vector2Int offset : piece.tileOffsets)
        cells.push_back({piece.location.x + offset.x, piece.location.y + offset.y});
    return cells;
}

// Runs the two preparation steps in their required order: the offsets are taken from the pivot
// that MeasurePieces has chosen.
Piece Measured(std::vector<Vector2Int> positions) {
    std::vector<Piece> pieces(1);
    pieces[0].boardPositions = std::move(positions);
    PiecesGenerator::MeasurePieces(pieces);
    PiecesGenerator::CalculateTileOffsets(pieces);
    return pieces[0];
}

TEST_F(PiecesGeneratorTest, BoardPiecesTakeTheirCellsInColumnOrder) {
    const auto pieces = PiecesGenerator::GetBoardPieces(FourPieceBoard());
    ASSERT_EQ(pieces.size(), 4u);
    // Cells run down one column before the next begins, so (0, 1) comes before (1, 0).
    EXPECT_EQ(pieces[0].boardPositions, (std::vector<Vector2Int>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(pieces[2].boardPositions, (std::vector<Vector2Int>{{0, 2}, {1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(pieces[3].color, 3);
}

TEST_F(PiecesGeneratorTest, PivotIsTheTileNearestTheMiddleAndOffsetsAreInTheEvenForm) {
    // Two equally near tiles: the first in board order wins.
    const Piece pair = Measured({{2, 3}, {2, 4}});
    EXPECT_EQ(pair.pivot, (Vector2Int{2, 3}));
    EXPECT_EQ(pair.tileOffsets, (std::vector<Vector2Int>{{0, 0}, {0, 1}}));
    EXPECT_EQ(pair.width, 1);
    EXPECT_EQ(pair.height, 2);

    // The middle tile of a line of three becomes the pivot and moves to the front.
    const Piece line = Measured({{1, 2}, {2, 2}, {3, 2}});
    EXPECT_EQ(line.pivot, (Vector2Int{2, 2}));
    EXPECT_EQ(line.boardPositions.front(), (Vector2Int{2, 2}));

    // From an odd pivot column an odd column step is lowered by one: (3, 4) -> (4, 3) is
    // (1, -1) on the board and (1, -2) in the even form.
    std::vector<Piece> pieces(1);
    pieces[0].boardPositions = {{3, 4}, {4, 3}};
    // Pivot and parity are set by hand, without MeasurePieces, to force an odd pivot column.
    pieces[0].pivot = {3, 4};
    pieces[0].parity = 1;
    PiecesGenerator::CalculateTileOffsets(pieces);
    EXPECT_EQ(pieces[0].tileOffsets, (std::vector<Vector2Int>{{0, 0}, {1, -2}}));
    EXPECT_EQ(pieces[0].originalTileOffsets, pieces[0].tileOffsets);
    // Either way the even-form offsets added to (0, 0) give the same shape as the cells.
    EXPECT_EQ(Shape(pieces[0].tileOffsets), Shape(pieces[0].boardPositions));
}

TEST_F(PiecesGeneratorTest, TurningKeepsTheShapeAndRecordsTheStepsBack) {
    for (uint32_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        Piece piece = Measured({{3, 2}, {3, 3}, {4, 3}, {5, 3}, {4, 1}});
        const auto original = piece.tileOffsets;
        PiecesGenerator::RotatePiece(piece);
        ASSERT_GE(piece.rotation, 1);
        ASSERT_LE(piece.rotation, 5);
        EXPECT_EQ(piece.originalTileOffsets, original);
        EXPECT_EQ(piece.tileOffsets.front(), (Vector2Int{0, 0}));
        // Turning the shown shape `rotation` more steps gives back the solution shape.
        std::vector<Vector2Int> back;
        // rotation holds the steps still needed, not those already made: a shape turned 2 steps
        // has 4 left, since 2 + 4 make a full turn of 6.
        for (const Vector2Int offset : piece.tileOffsets)
            back.push_back(HexGrid::Rotate(offset, {0, 0}, piece.rotation));
        EXPECT_EQ(back, original);
        EXPECT_EQ(piece.width, piece.bottomRight.x - piece.topLeft.x + 1);
    }
}

TEST_F(PiecesGeneratorTest, RotationLevelsTurnFewerPiecesThanTheUpperBound) {
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
    params.SetRotatedPiecesMin(1);
    params.SetRotatedPiecesMax(3);
    auto measured = [] {
        auto pieces = PiecesGenerator::GetBoardPieces(FourPieceBoard());
        PiecesGenerator::MeasurePieces(pieces);
        PiecesGenerator::CalculateTileOffsets(pieces);
        return pieces;
    };
    {
        // Outside rotation levels nothing turns and nothing is drawn.
        Random::InitState(5);
        // Built after seeding, so the measuring steps are covered too by the check that nothing
        // was drawn.
        auto pieces = measured();
        LevelGeneratorStats stats;
        // An arbitrary mark: still finding 42 afterwards shows that the count was not written at
        // all, not even with 0.
        stats.rotatedPieceCount = 42;
        PiecesGenerator::ApplyRotations(pieces, params, stats);
        EXPECT_EQ(stats.rotatedPieceCount, 42);
        EXPECT_EQ(Random::GetState(), engine::RandomGenerator(5).GetState());
        for (const Piece& p : pieces)
            EXPECT_EQ(p.rotation, 0);
    }
    params.SetMode(tessel::Mode::ROTATION);
    std::set<int> counts;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        auto pieces = measured();
        LevelGeneratorStats stats;
        PiecesGenerator::ApplyRotations(pieces, params, stats);
        int turned = 0;
        for (const Piece& p : pieces)
            turned += p.rotation != 0 ? 1 : 0;
        EXPECT_EQ(turned, stats.rotatedPieceCount);
        counts.insert(turned);
    }
    // The lower bound is included and the upper is not: 1 and 3 give 1 or 2 turned pieces. Sixty
    // seeds are enough for both to appear.
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST_F(PiecesGeneratorTest, FirstPassCentresRowsOnThePalette) {
    // n pieces three columns wide (a tile and two below-right steps), all pivots at the left.
    auto pieces = [](int n) {
        std::vector<Piece> list;
        for (int i = 0; i < n; ++i) {
            Piece p = Measured({{2, 2}, {3, 2}, {4, 2}});
            list.push_back(p);
        }
        return list;
    };
    Random::InitState(1);
    auto one = pieces(2);
    PiecesGenerator::PaletteLayoutFirstPass(one);
    for (const Piece& p : one)
        EXPECT_EQ(p.location.y, 3) << "one row: pivots on row 3";

    // Five pieces of width 3 fill one row of four (4 x 4 - 1 = 15 columns); 16 pieces make
    // four rows, the later ones all on the second row's palette rows.
    auto many = pieces(16);
    // Sixteen pieces need more rows than the palette has room for, so the later rows share space;
    // keeping pieces apart is not the job of this pass.
    PiecesGenerator::PaletteLayoutFirstPass(many);
    std::set<int> rows;
    for (const Piece& p : many) {
        // location is where the pivot lies, which need not be the top tile, so both edges are
        // worked out from the pivot's distance to the measured corners.
        const int top = p.location.y - (p.pivot.y - p.topLeft.y);
        const int bottom = p.location.y + (p.bottomRight.y - p.pivot.y);
        EXPECT_TRUE(top == 1 || bottom == 5) << p.location.x << "," << p.location.y;
        rows.insert(p.location.y);
        EXPECT_EQ(HexGrid::Parity(p.location.x) == 1, p.parity == 0)
            << "odd columns switch the offsets to the odd form";
    }
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(PiecesGeneratorTest, ShiftParityMovesOddColumnsDownOneRow) {
    Piece piece;
    // Odd columns of both signs are included, because in C++ -1 % 2 is -1 and a comparison with 1
    // would miss it. (1, 0) becomes (1, 1) and (-1, -1) becomes (-1, 0), while (2, 1) stays.
    piece.tileOffsets = {{0, 0}, {1, 0}, {-1, -1}, {2, 1}, {-3, 2}};
    piece.parity = 0;
    PiecesGenerator::ShiftParity(piece);
    EXPECT_EQ(piece.tileOffsets,
              (std::vector<Vector2Int>{{0, 0}, {1, 1}, {-1, 0}, {2, 1}, {-3, 3}}));
    EXPECT_EQ(piece.parity, 1);
    PiecesGenerator::ShiftParity(piece);
    EXPECT_EQ(piece.parity, 0);
}

TEST_F(PiecesGeneratorTest, PalettePlacementKeepsPiecesApartAndOnThePalette) {
    PiecesGenerator::Palette palette;
    Piece piece = Measured({{2, 2}, {2, 3}});
    // The location tells CanPlacePiece which column form the offsets are in, so a target column of
    // the other parity is refused.
    piece.location = {4, 3};
    ASSERT_TRUE(PiecesGenerator::CanPlacePiece(piece, {4, 3}, palette));
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(piece, {5, 3}, palette)) << "wrong parity";
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(piece, {4, 6}, palette)) << "off the bottom";
    // An even column again, so the refusal comes from the left edge and not from parity.
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(piece, {-2, 3}, palette));
    PiecesGenerator::PlacePiece(piece, {4, 3}, palette);
    EXPECT_EQ(piece.location, (Vector2Int{4, 3}));
    EXPECT_FALSE(palette.IsFree({4, 4}));
    Piece other = Measured({{0, 0}});
    other.location = {6, 3};
    // The placed piece holds (4, 3) and (4, 4), so (4, 2) and (4, 5) are free cells next to it,
    // while a tile at (4, 1) leaves (4, 2) open between them.
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(other, {4, 2}, palette)) << "free but touching";
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(other, {4, 5}, palette)) << "touching below";
    EXPECT_TRUE(PiecesGenerator::CanPlacePiece(other, {8, 3}, palette));
    EXPECT_TRUE(PiecesGenerator::CanPlacePiece(other, {4, 1}, palette)) << "one free row apart";

    // In rotation levels a piece must also turn in place: a line of three turned about its
    // middle reaches every neighbour of it, which the first column does not have.
    Piece line = Measured({{3, 1}, {3, 2}, {3, 3}});
    line.location = {0, 3};
    PiecesGenerator::Palette empty;
    EXPECT_TRUE(PiecesGenerator::CanPlacePiece(line, {0, 3}, empty));
    // Upright, the line covers (0, 2) to (0, 4); a turn about (0, 3) swings an end into column -1.
    // From column 2 the ends reach columns 1 and 3, which exist.
    EXPECT_FALSE(PiecesGenerator::CanPlacePiece(line, {0, 3}, empty, tessel::Mode::ROTATION));
    EXPECT_TRUE(PiecesGenerator::CanPlacePiece(line, {2, 3}, empty, tessel::Mode::ROTATION));
}

TEST_F(PiecesGeneratorTest, TurnedPiecesOnOddColumnsTurnWithinThePalette) {
    // The unturned shape is tested in the form of the column it is laid on, so whatever the
    // test lets through really turns in place. Shapes from generated boards, every odd cell.
    const PiecesGenerator::Palette empty;
    int tried = 0;
    for (int seed = 0; seed < 30; ++seed) {
        Random::InitState(static_cast<uint32_t>(seed));
        LevelGeneratorStats stats;
        const auto board =
            tessel::BoardGenerator().Generate(LevelGeneratorParams::Defaults(seed), stats);
        if (!board) continue;
        auto pieces = PiecesGenerator::GetBoardPieces(*board);
        PiecesGenerator::MeasurePieces(pieces);
        PiecesGenerator::CalculateTileOffsets(pieces);
        for (Piece& piece : pieces) {
            // A single tile turns onto itself and would prove nothing.
            if (piece.tileOffsets.size() < 2) continue;
            PiecesGenerator::RotatePiece(piece);
            for (int col = 1; col < 16; col += 2) {
                for (int row = 0; row < 7; ++row) {
                    // A new copy for each cell, as ShiftParity changes the offsets and must be
                    // applied once to the unshifted form.
                    Piece shown = piece;
                    shown.location = {col, row};
                    PiecesGenerator::ShiftParity(shown);
                    if (!PiecesGenerator::CanPlacePiece(shown, {col, row}, empty,
                                                        tessel::Mode::ROTATION))
                        continue;
                    ++tried;
                    for (int steps = 0; steps < 6; ++steps) {
                        for (const Vector2Int cell : CellsOf(shown)) {
                            // Turns the cells actually laid down about the location, so the
                            // verdict of CanPlacePiece is compared with the outcome itself.
                            ASSERT_TRUE(PiecesGenerator::Palette::Contains(
                                HexGrid::Rotate(cell, shown.location, steps)))
                                << "seed " << seed << " at " << col << "," << row << " turned "
                                << steps;
                        }
                    }
                }
            }
        }
    }
    // Guards against passing because hardly any cell was accepted.
    EXPECT_GT(tried, 100);
}

TEST_F(PiecesGeneratorTest, DecoysFollowTheirChanceAndGiveUpOnBoardsTheyCannotFit) {
    const BoardProperties board = FourPieceBoard();
    struct Case {
        float chance;
        int expected;  // decoys over the seeds, -1 for "most of them"
    };
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, -1}}) {
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
        params.SetFakePiece(c.chance);
        params.SetPieceSizeMin(1);
        params.SetPieceSizeMax(2);
        int decoys = 0, made = 0;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            Random::InitState(seed);
            LevelGeneratorStats stats;
            const auto pieces = PiecesGenerator().Generate(&board, params, stats);
            // Failed calls are left out, so the decoys are compared with the calls that succeeded
            // and not with the 40 seeds.
            if (!pieces) continue;
            ++made;
            decoys += stats.fakePieceCount;
            EXPECT_EQ(stats.pieceCount, static_cast<int>(pieces->size()));
            // Written as i + 1 because size() - 1 would wrap to a huge number for an empty list.
            for (size_t i = 0; i + 1 < pieces->size(); ++i)
                EXPECT_FALSE((*pieces)[i].IsFake()) << "the decoy comes last";
        }
        ASSERT_GT(made, 30);
        if (c.expected == 0) {
            EXPECT_EQ(decoys, 0);
        } else {
            EXPECT_EQ(decoys, made);
        }
    }

    // Three playable cells can never hold a decoy of four or more tiles: the attempt fails.
    BoardProperties small(3, 1);
    for (int c = 0; c < 3; ++c)
        small.SetCell(c, 0, c);
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
    params.SetFakePiece(1.5f);
    params.SetPieceSizeMin(4);
    params.SetPieceSizeMax(6);
    Random::InitState(1);
    LevelGeneratorStats stats;
    EXPECT_FALSE(PiecesGenerator().Generate(&small, params, stats).has_value());
    // The count is already set when the attempt fails, so the stats do not by themselves show that
    // pieces were returned.
    EXPECT_EQ(stats.fakePieceCount, 1);
    EXPECT_FALSE(PiecesGenerator().Generate(nullptr, params, stats).has_value());
}

TEST_F(PiecesGeneratorTest, PiecesTooWideForAPaletteRowFailTheLayout) {
    std::vector<Piece> pieces(1);
    // One tile in each of columns 0 to 15 gives a width of 16, too wide for a row of the layout,
    // so PlaceOnPalette has to report failure.
    for (int c = 0; c < 16; ++c)
        pieces[0].boardPositions.push_back({c, 0});
    PiecesGenerator::MeasurePieces(pieces);
    PiecesGenerator::CalculateTileOffsets(pieces);
    ASSERT_EQ(pieces[0].width, 16);
    Random::InitState(4);
    EXPECT_FALSE(PiecesGenerator::PlaceOnPalette(pieces));
}

}  // namespace
