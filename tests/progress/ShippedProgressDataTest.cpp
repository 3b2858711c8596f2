#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/Log.h"
#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"

using tessel::DailyBonusManager;
using tessel::GachaManager;
using tessel::LevelManager;
using tessel::LevelProperties;

namespace {

// The worlds, tiers and gift packs the game ships, read by the real managers.
class ShippedProgressDataTest : public progresstest::ProgressFixture {
protected:
    ShippedProgressDataTest() : ProgressFixture(TESSEL_RESOURCES_DIR) {
        // Listens only until the constructor ends, so the messages are copied into a member for
        // the tests to read. Whatever was captured is taken, without a look at its level.
        engine::LogCapture log;
        levels = AddManager<LevelManager>();
        daily = AddManager<DailyBonusManager>();
        gacha = AddManager<GachaManager>();
        for (const auto& entry : log.Entries())
            warnings.push_back(entry.message);
    }

    // Daily worlds are left out of the star arithmetic. Solving their levels earns stars too, so
    // the reachability check counts fewer stars than a player could have.
    static constexpr Mode PLAYED_MODES[] = {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION};

    LevelManager* levels = nullptr;
    DailyBonusManager* daily = nullptr;
    GachaManager* gacha = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(ShippedProgressDataTest, EveryFileReadsWithoutAWarning) {
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(levels->initialized());
    EXPECT_TRUE(daily->initialized());
    EXPECT_TRUE(gacha->initialized());
    for (const Mode mode : {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION, Mode::DAILY}) {
        SCOPED_TRACE(LevelManager::ModeName(mode));
        EXPECT_GE(levels->Worlds(mode).size(), 2u);
        for (const auto& world : levels->Worlds(mode))
            EXPECT_GE(world.GetLevels().size(), 4u) << world.GetId();
    }
}

// A new profile opens these two worlds; they must exist and need no stars.
TEST_F(ShippedProgressDataTest, TheWorldsANewPlayerStartsInExist) {
    const struct {
        Mode mode;
        std::string id;
    } starts[] = {
        {Mode::BASIC,
         tessel::Config::instance->GetValue<std::string>("profile.initialWorldID", "")},
        {Mode::ROTATION, tessel::ProfileProgress::INITIAL_ROTATION_WORLD_ID},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.id);
        const auto* world = levels->GetWorld(start.mode, start.id);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->GetStarThreshold(), 0);
        EXPECT_EQ(world->GetIndex(), 0);
    }
    EXPECT_TRUE(levels->LoadMostAdvancedLevel());
    EXPECT_EQ(levels->world()->GetId(), "basic-world-01");
    EXPECT_EQ(levels->level()->GetIndex(), 0);
}

// Whatever order a player takes, the stars of the worlds below a threshold are enough for it.
TEST_F(ShippedProgressDataTest, EveryWorldCanBeReachedWithTheStarsOfTheWorldsBelowIt) {
    std::vector<std::pair<int, int>> worlds;  // threshold, levels
    for (const Mode mode : PLAYED_MODES) {
        for (const auto& world : levels->Worlds(mode))
            worlds.emplace_back(world.GetStarThreshold(),
                                static_cast<int>(world.GetLevels().size()));
    }
    // Pairs sort by threshold first, which mixes the modes into one list ordered by the stars
    // needed.
    std::sort(worlds.begin(), worlds.end());
    int starsBelow = 0;
    // Worlds sharing a threshold are checked as one group before their stars are added, since they
    // cannot help to open each other. The inner loop moves i on. At three stars a level, worlds
    // (0, 10), (0, 4) and (20, 3) give 0 <= 0, then 42 stars, and 20 <= 42 passes.
    for (size_t i = 0; i < worlds.size();) {
        const int threshold = worlds[i].first;
        EXPECT_LE(threshold, starsBelow) << "a world needing " << threshold << " stars";
        for (; i < worlds.size() && worlds[i].first == threshold; ++i)
            starsBelow += LevelManager::STARS_PER_LEVEL * worlds[i].second;
    }
    for (const Mode mode : PLAYED_MODES) {
        // Starts below zero so that a first threshold of 0 passes; equal neighbours pass too.
        int previous = -1;
        for (const auto& world : levels->Worlds(mode)) {
            EXPECT_GE(world.GetStarThreshold(), previous)
                << world.GetId() << " opens before the world before it";
            previous = world.GetStarThreshold();
        }
    }
}

// Each level file is what the generator makes from its identifier in its world's mode, rotation
// levels turn pieces and the others never do, and no level has fewer pieces than the one before.
// Only a world's first level may carry a tutorial, which the generator does not make.
TEST_F(ShippedProgressDataTest, EveryLevelIsTheGeneratorsOwnAndTheyGrowWithinAWorld) {
    tessel::LevelGenerator generator;
    size_t checked = 0;
    for (const Mode mode : {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION, Mode::DAILY}) {
        levels->SetMode(mode);
        for (const auto& world : levels->Worlds(mode)) {
            size_t previousPieces = 0;
            for (const std::string& path : world.GetLevels()) {
                SCOPED_TRACE(path);
                const auto level = LevelProperties::TryLoad(path);
                ASSERT_TRUE(level.has_value());
                tessel::LevelGeneratorParams params;
                ASSERT_TRUE(params.Deserialize(level->GetId()));
                params.SetMode(levels->GetMode());
                tessel::LevelGeneratorStats stats;
                auto made = generator.Generate(params, stats);
                ASSERT_TRUE(made.has_value());
                // The content pipeline adds a tutorial to a world's first level only.
                if (path != world.GetLevels().front()) {
                    EXPECT_EQ(level->GetTutorial(), "") << "a tutorial past a world's first level";
                }
                made->SetTutorial(level->GetTutorial());
                EXPECT_EQ(*made, *level) << "the file differs from its identifier's level";

                size_t pieces = 0, turned = 0;
                for (const auto& piece : level->GetPieces()) {
                    pieces += piece.IsFake() ? 0 : 1;
                    turned += piece.GetRotation() != 0 ? 1 : 0;
                }
                EXPECT_EQ(turned > 0, mode == Mode::ROTATION);
                EXPECT_GE(pieces, previousPieces);
                previousPieces = pieces;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 40u);
}

TEST_F(ShippedProgressDataTest, EveryTierHasADailyWorldAReachableThresholdAndAGiftPack) {
    ASSERT_GE(daily->tiers().size(), 1u);
    for (const auto& tier : daily->tiers()) {
        SCOPED_TRACE(tier.id);
        const auto* world = levels->GetWorld(Mode::DAILY, tier.world);
        ASSERT_NE(world, nullptr);
        EXPECT_FALSE(world->GetLevels().empty());
        const auto* threshold =
            levels->GetWorld(tier.unlockThreshold.mode, tier.unlockThreshold.world);
        ASSERT_NE(threshold, nullptr);
        // The index counts from 0, so a world of 10 levels allows 9 at most.
        EXPECT_LT(tier.unlockThreshold.levelIndex, static_cast<int>(threshold->GetLevels().size()));
        EXPECT_NE(tier.unlockThreshold.mode, Mode::DAILY);
        EXPECT_NE(gacha->GetPack(tier.gachaPack), nullptr) << tier.gachaPack;
        EXPECT_FALSE(tier.name.empty());
    }
}

// Two levels are the same puzzle when they cut the same board into the same pieces, whatever
// the colours, the order of the pieces or where the palette puts them.
TEST_F(ShippedProgressDataTest, NoPuzzleIsShippedTwiceInAnyMode) {
    using Puzzle = std::pair<std::vector<int32_t>, std::set<std::set<size_t>>>;
    std::map<Puzzle, std::string> seen;
    for (const Mode mode : {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION, Mode::DAILY}) {
        for (const auto& world : levels->Worlds(mode)) {
            for (const std::string& path : world.GetLevels()) {
                const auto level = LevelProperties::TryLoad(path);
                ASSERT_TRUE(level.has_value()) << path;
                const auto& board = level->GetBoard();
                // The board's shape: its width, then no cell, locked or playable per cell.
                std::vector<int32_t> shape{board.GetWidth()};
                std::map<int32_t, std::set<size_t>> pieces;
                for (size_t i = 0; i < board.GetCells().size(); ++i) {
                    const int32_t cell = board.GetCells()[i];
                    shape.push_back(cell < 0 ? cell : 0);
                    if (cell >= 0) pieces[cell].insert(i);
                }
                Puzzle puzzle{shape, {}};
                for (const auto& [piece, cells] : pieces)
                    puzzle.second.insert(cells);
                const auto [at, fresh] = seen.emplace(puzzle, path);
                EXPECT_TRUE(fresh) << path << " is the same puzzle as " << at->second;
            }
        }
    }
    EXPECT_GE(seen.size(), 400u);
}

// After the dragging tutorial the first world climbs: its sixth level already has three pieces.
// The first daily-bonus tier opens before the decoy tutorial, so it has no decoys.
TEST_F(ShippedProgressDataTest, TheFirstWorldClimbsAndTheFirstTierHasNoDecoy) {
    const auto realPieces = [](const LevelProperties& level) {
        return std::count_if(level.GetPieces().begin(), level.GetPieces().end(),
                             [](const auto& piece) { return !piece.IsFake(); });
    };
    const auto& first = levels->Worlds(Mode::BASIC).front();
    ASSERT_GE(first.GetLevels().size(), 6u);
    const auto sixth = LevelProperties::TryLoad(first.GetLevels()[5]);
    ASSERT_TRUE(sixth.has_value());
    EXPECT_GE(realPieces(*sixth), 3);

    ASSERT_FALSE(daily->tiers().empty());
    const auto* easy = levels->GetWorld(Mode::DAILY, daily->tiers().front().world);
    ASSERT_NE(easy, nullptr);
    for (const std::string& path : easy->GetLevels()) {
        const auto level = LevelProperties::TryLoad(path);
        ASSERT_TRUE(level.has_value()) << path;
        for (const auto& piece : level->GetPieces())
            EXPECT_FALSE(piece.IsFake()) << path << " has a decoy";
    }
}

TEST_F(ShippedProgressDataTest, EveryGiftPackHasThreePrizesWorthHintsAndAChance) {
    EXPECT_NE(gacha->GetPack(GachaManager::PROGRESS_PACK_ID), nullptr);
    for (const auto& [id, pack] : gacha->packs()) {
        SCOPED_TRACE(id);
        EXPECT_GE(pack.items.size(), GachaManager::MIN_ITEMS_PER_PACK);
        EXPECT_FALSE(pack.visual.empty());
        std::map<std::string, int> ids;
        for (const auto& item : pack.items) {
            EXPECT_GT(item.hints, 0) << item.id;
            EXPECT_GT(item.chance, 0.0f) << item.id;
            // A new map entry starts at 0, so the first sighting gives 1 and a repeated id gives 2
            // and fails.
            EXPECT_EQ(++ids[item.id], 1) << item.id << " twice";
        }
    }
}

}  // namespace
