/*
 * Compares two turn tests of the pieces generator, the default one and the DESIGNED one, by
 * running two generators over the same parameters. In rotation mode it counts where the results
 * differ and how many levels of the designed generator let a piece turn off the palette; in the
 * second test the results must be equal for each seed. Each generator keeps its setting between
 * calls, so it is chosen once before the loop.
 */
#include <gtest/gtest.h>
#include <cstdio>

#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/PiecesGenerator.h"
#include "level/LevelCheck.h"
#include "level/Mode.h"

using engine::Vector2Int;
using tessel::LevelCheck;
using tessel::LevelGenerator;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;
using tessel::PiecesGenerator;
using TurnCheck = tessel::PiecesGenerator::TurnCheck;

namespace {

bool TurnsOffThePalette(const tessel::LevelProperties& level) {
    for (const auto& piece : level.GetPieces()) {
        // Starts at 0, so a piece that lies off the palette unturned counts as well.
        for (int steps = 0; steps < 6; ++steps) {
            for (const Vector2Int cell : LevelCheck::TurnedCells(piece, steps)) {
                if (cell.x < 0 || cell.x >= PiecesGenerator::PALETTE_WIDTH || cell.y < 0 ||
                    cell.y >= PiecesGenerator::PALETTE_HEIGHT)
                    return true;
            }
        }
    }
    return false;
}

// Identifiers are shared and stored, so the mended turn test may change only the levels the
// designed test got wrong: of a thousand rotation levels at most 2 % differ, and none of ours
// lets a piece turn off the palette.
TEST(PaletteTurns, RotationLevelsKeepTheirIdentifiers) {
    constexpr int COUNT = 1000;
    LevelGenerator mended;
    LevelGenerator designed;
    designed.GetPiecesGenerator().SetTurnCheck(TurnCheck::DESIGNED);
    int differ = 0, designedFaulty = 0, generated = 0;
    for (int seed = 0; seed < COUNT; ++seed) {
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(seed);
        params.SetMode(tessel::Mode::ROTATION);
        LevelGeneratorStats stats, designedStats;
        const auto ours = mended.Generate(params, stats);
        const auto theirs = designed.Generate(params, designedStats);
        if (ours) {
            ++generated;
            EXPECT_FALSE(TurnsOffThePalette(*ours)) << params.Serialize();
        }
        if (theirs && TurnsOffThePalette(*theirs)) ++designedFaulty;
        // The results are optionals: a level on one side and none on the other counts as a
        // difference, two failures do not.
        if (ours != theirs) ++differ;
    }
    // With 1000 seeds the limits are at least 950 levels made and at most 20 that differ.
    EXPECT_GE(generated, COUNT * 95 / 100);
    EXPECT_LE(differ, COUNT * 2 / 100);
    EXPECT_GE(differ, designedFaulty) << "every faulty level changes";
    // Stores the count in the test report, so a drift that stays within the limit can still be
    // seen.
    RecordProperty("differ", differ);
    RecordProperty("designedFaulty", designedFaulty);
    std::printf("%d of %d rotation levels differ; the designed test alone let %d turn off\n",
                differ, COUNT, designedFaulty);
}

// Basic levels never turn, so the turn test cannot touch them.
TEST(PaletteTurns, BasicLevelsAreTheSameUnderEitherTest) {
    LevelGenerator mended;
    LevelGenerator designed;
    designed.GetPiecesGenerator().SetTurnCheck(TurnCheck::DESIGNED);
    for (int seed = 0; seed < 200; ++seed) {
        const LevelGeneratorParams params = LevelGeneratorParams::Defaults(seed);
        LevelGeneratorStats a, b;
        EXPECT_EQ(mended.Generate(params, a), designed.Generate(params, b)) << seed;
    }
}

}  // namespace
