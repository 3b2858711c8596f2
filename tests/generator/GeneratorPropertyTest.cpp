/*
 * Generates levels from a long run of seeds, once per mode, and checks each one against its
 * parameters and the palette. The test passes each successful level to GeneratedFaults, which
 * returns fault texts; an empty list means the level passed. It also compares the global random
 * state before and after each call, and tallies decoys, turned pieces and locked tiles, so a run
 * in which a feature never appeared fails at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/PiecesGenerator.h"
#include "level/HexGrid.h"
#include "level/LevelCheck.h"
#include "progress/LevelManager.h"

using engine::Vector2Int;
using tessel::HexGrid;
using tessel::LevelCheck;
using tessel::LevelGenerator;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;
using tessel::LevelManager;
using tessel::LevelProperties;
using tessel::PiecesGenerator;

namespace {

// Fewer seeds under the sanitizers, which run the same checks many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SEED_COUNT = 250;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// __has_feature gets an #if of its own inside the #elif, because a preprocessor that lacks it
// cannot parse the call even behind a defined() test on the same line.
constexpr int SEED_COUNT = 250;
#else
constexpr int SEED_COUNT = 1000;
#endif
#else
constexpr int SEED_COUNT = 1000;
#endif

bool InsidePalette(Vector2Int cell) {
    return cell.x >= 0 && cell.x < PiecesGenerator::PALETTE_WIDTH && cell.y >= 0 &&
           cell.y < PiecesGenerator::PALETTE_HEIGHT;
}

// Every fault of a generated level against its parameters and the palette rules.
std::vector<std::string> GeneratedFaults(const LevelProperties& level,
                                         const LevelGeneratorParams& params, bool rotation) {
    // LevelCheck's own findings come first and the checks below append to them, so one call can
    // report several faults.
    std::vector<std::string> faults = LevelCheck::Faults(level);
    if (level.GetId() != params.Serialize()) faults.push_back("id is not the identifier");
    if (!LevelGenerator::ConstraintsMet(level, params)) faults.push_back("constraints not met");

    const auto& pieces = level.GetPieces();
    int real = 0;
    std::vector<std::set<Vector2Int>> shown;
    for (const auto& piece : pieces) {
        real += piece.IsFake() ? 0 : 1;
        if (!rotation && piece.GetRotation() != 0) faults.push_back("turned outside rotation");
        const auto cells = LevelCheck::TurnedCells(piece, 0);
        shown.emplace_back(cells.begin(), cells.end());
        for (const Vector2Int cell : cells) {
            if (!InsidePalette(cell)) faults.push_back("a tile outside the palette");
        }
        if (rotation) {
            // Step 0 was covered above, and a sixth step would bring the piece back to where it
            // began, so 1 to 5 complete the circle.
            for (int steps = 1; steps < 6; ++steps) {
                for (const Vector2Int cell : LevelCheck::TurnedCells(piece, steps)) {
                    if (!InsidePalette(cell)) faults.push_back("a turn leaves the palette");
                }
            }
        }
    }
    if (real < params.GetPieceCountMin() || real > params.GetPieceCountMax())
        faults.push_back("piece count out of range");
    // No two pieces touch on the palette.
    for (size_t a = 0; a < shown.size(); ++a) {
        for (const Vector2Int cell : shown[a]) {
            for (int d = 0; d < 6; ++d) {
                const Vector2Int n = HexGrid::GetNeighbor(cell, d);
                for (size_t b = 0; b < shown.size(); ++b) {
                    // Tiles of one piece do adjoin each other, hence b != a. A touching pair is
                    // found from both sides and so reported more than once, which does no harm as
                    // the caller looks for an empty list.
                    if (b != a && shown[b].count(n)) faults.push_back("two pieces touch");
                }
            }
        }
    }
    return faults;
}

class GeneratorProperties : public ::testing::TestWithParam<LevelManager::Mode> {};

TEST_P(GeneratorProperties, EveryLevelHoldsTheInvariants) {
    const bool rotation = GetParam() == LevelManager::Mode::ROTATION;
    LevelGenerator generator;
    engine::Random::InitState(12345);
    int generated = 0, decoys = 0, turned = 0, locked = 0;
    for (int seed = 0; seed < SEED_COUNT; ++seed) {
        const auto before = engine::Random::GetState();
        // Spreads the seeds apart: 0 gives 13, 1 gives 7932 and 999 gives 7911094, well inside an
        // int.
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(seed * 7919 + 13);
        params.SetMode(GetParam());
        LevelGeneratorStats stats;
        const auto level = generator.Generate(params, stats);
        // Checked before a failed level is skipped, so failed calls must restore the state as
        // well.
        ASSERT_EQ(engine::Random::GetState(), before) << "the game's random sequence moved";
        if (!level) continue;
        ++generated;
        const auto faults = GeneratedFaults(*level, params, rotation);
        // The message is evaluated when the assertion fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(faults.empty()) << params.Serialize() << ": " << faults.front();
        for (const auto& piece : level->GetPieces()) {
            decoys += piece.IsFake() ? 1 : 0;
            turned += piece.GetRotation() != 0 ? 1 : 0;
        }
        locked += stats.lockedTileCount > 0 ? 1 : 0;
        // Seeds 0, 50, 100 and so on are made a second time. The generator object is reused, so
        // leftovers from earlier calls must not affect the result.
        if (seed % 50 == 0) {
            LevelGeneratorStats again;
            EXPECT_EQ(generator.Generate(params, again), level) << "same identifier, same level";
        }
    }
    // The starting parameters nearly always succeed, and every feature shows up.
    EXPECT_GE(generated, SEED_COUNT * 95 / 100);
    EXPECT_GT(decoys, 0);
    EXPECT_GT(locked, 0);
    if (rotation) {
        EXPECT_GT(turned, 0);
    } else {
        EXPECT_EQ(turned, 0);
    }
}

// The mode name becomes the test's suffix. It is needed to repeat a failure, because the
// identifier printed above does not contain the mode.
INSTANTIATE_TEST_SUITE_P(Modes, GeneratorProperties,
                         ::testing::Values(LevelManager::Mode::BASIC, LevelManager::Mode::ROTATION),
                         [](const auto& param) { return LevelManager::ModeName(param.param); });

}  // namespace
