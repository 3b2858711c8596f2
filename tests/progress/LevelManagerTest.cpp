#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using tessel::LevelManager;

namespace {

class LevelManagerTest : public progresstest::ProgressFixture {
protected:
    LevelManager* manager = AddManager<LevelManager>();

    // The position as one text, to see that it did not move.
    std::string Position() const {
        // Reads as mode/world/index with a dash for what isn't set, such as
        // "basic/basic-world-02/2" or "premium/-/-".
        return LevelManager::ModeName(manager->GetMode()) + "/" +
               (manager->world() ? manager->world()->GetId() : "-") + "/" +
               (manager->level() ? std::to_string(manager->level()->GetIndex()) : "-");
    }
};

TEST_F(LevelManagerTest, InitReadsTheWorldsOfEveryModeInFileOrder) {
    const struct {
        Mode mode;
        std::vector<std::string> ids;
    } modes[] = {
        {Mode::BASIC, {"basic-world-01", "basic-world-02", "basic-world-03"}},
        {Mode::PREMIUM, {"premium-world-01", "premium-world-02"}},
        {Mode::ROTATION, {"rotation-world-01", "rotation-world-02"}},
        {Mode::DAILY, {"daily-world-01", "daily-world-02"}},
    };
    EXPECT_TRUE(manager->initialized());
    for (const auto& mode : modes) {
        SCOPED_TRACE(LevelManager::ModeName(mode.mode));
        std::vector<std::string> ids;
        for (const auto& world : manager->Worlds(mode.mode)) {
            // The id is added only afterwards, so the size of the list is the place this world
            // should have.
            EXPECT_EQ(world.GetIndex(), static_cast<int>(ids.size()));
            // Compares addresses: the lookup has to give the very world in the list and not a copy
            // of it.
            EXPECT_EQ(manager->GetWorld(mode.mode, world.GetId()), &world);
            ids.push_back(world.GetId());
        }
        EXPECT_EQ(ids, mode.ids);
    }
    EXPECT_EQ(manager->GetWorld(Mode::BASIC, "premium-world-01"), nullptr) << "worlds are per mode";
    EXPECT_EQ(manager->GetWorld(Mode::BASIC, ""), nullptr);
    manager->SetMode(Mode::PREMIUM);
    EXPECT_EQ(manager->worlds().size(), 2u) << "worlds() follows the current mode";
    EXPECT_EQ(Position(), "premium/-/-") << "no world or level before one is loaded";
}

// A solved level moves its world on by one; the last one completes the world.
TEST_F(LevelManagerTest, SolvingTheCurrentLevelRecordsItAndSaves) {
    // basic-world-01 has 10 levels. The record's level is the number solved in a row, so solving
    // index 4 gives 5, and solving index 9 gives 10, which completes the world.
    const struct {
        int level;
        int expectedLevel;
        Status expectedStatus;
    } cases[] = {
        {0, 1, Status::UNLOCKED},
        {4, 5, Status::UNLOCKED},
        {9, 10, Status::COMPLETED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Record, stars and count are set again on each pass, so every row starts from the same
        // player and the sums below are 5 + 3 = 8 and 2 + 1 = 3.
        Record(Mode::BASIC, "basic-world-01") = {Status::UNLOCKED, c.level};
        player().SetStars(5);
        player().SetLevelsCompleted(2);
        // Drops the save left by the row before, so the saved values read below must come from
        // this solve.
        ForgetSaved();
        ASSERT_NE(manager->LoadLevel(Mode::BASIC, "basic-world-01", c.level), nullptr);
        EXPECT_FALSE(manager->IsCurrentLevelComplete());

        EXPECT_TRUE(manager->UnlockNextLevel());

        const auto& record = profile().progress().GetWorld(Mode::BASIC, "basic-world-01");
        EXPECT_EQ(record.level, c.expectedLevel);
        EXPECT_EQ(record.status, c.expectedStatus);
        EXPECT_EQ(player().stars(), 8);
        EXPECT_EQ(player().levelsCompleted(), 3);
        EXPECT_TRUE(manager->IsCurrentLevelComplete());
        const auto saved = Saved();
        EXPECT_EQ(saved["player"]["stars"].AsInt(), 8) << "saved at once";
        EXPECT_EQ(saved["progress"]["basic"]["basic-world-01"]["level"].AsInt(), c.expectedLevel);
    }
}

TEST_F(LevelManagerTest, ReplayingASolvedLevelEarnsNothing) {
    // Level 4 in the record means that indices 0 to 3 are solved. The loop tries both ends of that
    // range.
    Record(Mode::BASIC, "basic-world-01") = {Status::UNLOCKED, 4};
    player().SetStars(12);
    player().SetLevelsCompleted(4);
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        ASSERT_NE(manager->LoadLevel(Mode::BASIC, "basic-world-01", index), nullptr);
        EXPECT_TRUE(manager->IsCurrentLevelComplete());
        // Cleared right before the call, so that an empty save afterwards proves that the replay
        // wrote nothing.
        ForgetSaved();
        EXPECT_FALSE(manager->UnlockNextLevel());
        EXPECT_EQ(player().stars(), 12);
        EXPECT_EQ(player().levelsCompleted(), 4);
        EXPECT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-01").level, 4);
        EXPECT_EQ(Saved(), nullptr) << "nothing to save";
    }
}

// premium-world-01 needs 8 stars: a basic level that brings 6 stars to 9 opens it.
TEST_F(LevelManagerTest, StarsFromOneModeOpenAWorldOfAnother) {
    // One solve brings 6 stars to 9, which passes the 8 that premium-world-01 needs but not the 20
    // of basic-world-02, so that one stays locked.
    player().SetStars(6);
    ASSERT_EQ(profile().progress().GetWorld(Mode::PREMIUM, "premium-world-01").status,
              Status::LOCKED);
    ASSERT_NE(manager->LoadLevel(Mode::BASIC, "basic-world-01", 0), nullptr);

    EXPECT_TRUE(manager->UnlockNextLevel());

    const auto& premium = profile().progress().GetWorld(Mode::PREMIUM, "premium-world-01");
    EXPECT_EQ(premium.status, Status::UNLOCKED);
    // Stars open a world without solving anything in it.
    EXPECT_EQ(premium.level, 0);
    EXPECT_EQ(profile().progress().GetWorld(Mode::PREMIUM, "premium-world-02").status,
              Status::LOCKED);
    EXPECT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-02").status, Status::LOCKED);
    EXPECT_EQ(Saved()["progress"]["premium"]["premium-world-01"]["status"].AsString(), "unlocked");
}

TEST_F(LevelManagerTest, UnlockWorldsOpensEveryReachedWorldAndNeverLocksOne) {
    Record(Mode::BASIC, "basic-world-02") = {Status::COMPLETED, 3};
    // This world is already open although 40 stars wouldn't open it. It must stay open with its
    // level kept, since unlocking works in one direction only.
    Record(Mode::ROTATION, "rotation-world-02") = {Status::UNLOCKED, 1};  // more than its stars
    player().SetStars(40);
    // The result tells whether at least one world was newly opened, which is why an immediate
    // second call gives false.
    EXPECT_TRUE(manager->UnlockWorlds());
    EXPECT_FALSE(manager->UnlockWorlds()) << "nothing new the second time";
    // Newly opened worlds start at level 0, while a completed or already open world keeps its
    // status and level. premium-world-02 stays locked because it needs more than 40 stars.
    const struct {
        Mode mode;
        const char* world;
        Status status;
        int level;
    } expected[] = {
        {Mode::BASIC, "basic-world-01", Status::UNLOCKED, 0},
        {Mode::BASIC, "basic-world-02", Status::COMPLETED, 3},
        {Mode::BASIC, "basic-world-03", Status::UNLOCKED, 0},
        {Mode::PREMIUM, "premium-world-01", Status::UNLOCKED, 0},
        {Mode::PREMIUM, "premium-world-02", Status::LOCKED, 0},
        {Mode::ROTATION, "rotation-world-02", Status::UNLOCKED, 1},
        {Mode::DAILY, "daily-world-01", Status::UNLOCKED, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.world);
        const auto& record = profile().progress().GetWorld(e.mode, e.world);
        EXPECT_EQ(record.status, e.status);
        EXPECT_EQ(record.level, e.level);
    }
    EXPECT_EQ(Saved(), nullptr) << "UnlockWorlds leaves saving to its caller";
}

TEST_F(LevelManagerTest, InitOpensTheWorldsThatStarsEarnedBeforeReach) {
    // The fixture's manager had its Init before these stars existed, so it is the start of a
    // second manager that has to open the world.
    player().SetStars(21);
    AddManager<LevelManager>();
    EXPECT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-02").status,
              Status::UNLOCKED);
    EXPECT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-03").status, Status::LOCKED);
}

TEST_F(LevelManagerTest, LoadLevelGivesNothingOutsideTheWorld) {
    EXPECT_EQ(manager->LoadLevel(0), nullptr) << "no current world";
    // Both modes are tried because a daily level is recorded in another way than the rest. Without
    // a level neither may give stars.
    for (const Mode mode : {Mode::BASIC, Mode::DAILY}) {
        manager->SetMode(mode);
        EXPECT_FALSE(manager->UnlockNextLevel()) << "nothing to record without a level";
    }
    EXPECT_EQ(player().stars(), 0);
    manager->SetMode(Mode::BASIC);
    const tessel::LevelProperties* level = manager->LoadLevel(Mode::BASIC, "basic-world-02", 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetIndex(), 2);
    EXPECT_EQ(level->GetId(), "test-level-03");
    EXPECT_EQ(Position(), "basic/basic-world-02/2");
    // basic-world-02 has 3 levels, so 3 is the first index past its end. A load that gives nothing
    // must leave the position as it was.
    for (const int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(manager->LoadLevel(index), nullptr);
        EXPECT_EQ(Position(), "basic/basic-world-02/2");
    }
    engine::LogCapture log;
    // The world is looked up before anything moves: the position stays in basic even though the
    // call asked for premium.
    EXPECT_EQ(manager->LoadLevel(Mode::PREMIUM, "no-such-world", 0), nullptr);
    EXPECT_EQ(Position(), "basic/basic-world-02/2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no-such-world"));
}

TEST_F(LevelManagerTest, LoadNextLevelWalksTheWorldsOfTheMode) {
    // The worlds have 10, 3 and 5 levels, so indices 9, 2 and 4 are their last. After the last
    // level of the last world there is nothing further, and the position stays.
    const struct {
        const char* world;
        int index;
        const char* next;  // position after LoadNextLevel; the same for none
    } cases[] = {
        {"basic-world-01", 3, "basic/basic-world-01/4"},
        // basic-world-02 is still locked; the player goes on into it all the same.
        {"basic-world-01", 9, "basic/basic-world-02/0"},
        {"basic-world-02", 2, "basic/basic-world-03/0"},
        {"basic-world-03", 4, "basic/basic-world-03/4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.index));
        ASSERT_NE(manager->LoadLevel(Mode::BASIC, c.world, c.index), nullptr);
        // Worked out before the call, while the position is still the old one. If the expected
        // position equals it, there is no next level and the call must return null.
        const bool last = std::string(c.next) == Position();
        EXPECT_EQ(manager->LoadNextLevel() == nullptr, last);
        EXPECT_EQ(Position(), c.next);
    }
    EXPECT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-02").status, Status::LOCKED);
}

TEST_F(LevelManagerTest, TheMostAdvancedLevelIsInTheLastUnlockedWorld) {
    // The modes are searched in the order basic, premium, rotation, and within a mode the last
    // unlocked world wins, even if an earlier one has a higher level: basic-world-02 at 1 beats
    // basic-world-01 at 7. Daily worlds don't count, so the last case finds nothing although one
    // is unlocked.
    const struct {
        const char* name;
        std::vector<std::pair<Mode, std::pair<const char*, tessel::ProfileProgress::World>>>
            records;
        bool loaded;
        const char* position;
    } cases[] = {
        {"a fresh profile", {}, true, "basic/basic-world-01/0"},
        {"two basic worlds done, the third at level 3",
         {{Mode::BASIC, {"basic-world-01", {Status::COMPLETED, 10}}},
          {Mode::BASIC, {"basic-world-02", {Status::COMPLETED, 3}}},
          {Mode::BASIC, {"basic-world-03", {Status::UNLOCKED, 3}}}},
         true,
         "basic/basic-world-03/3"},
        {"a later world unlocked beside an earlier one",
         {{Mode::BASIC, {"basic-world-01", {Status::UNLOCKED, 7}}},
          {Mode::BASIC, {"basic-world-02", {Status::UNLOCKED, 1}}}},
         true,
         "basic/basic-world-02/1"},
        {"every basic world done",
         {{Mode::BASIC, {"basic-world-01", {Status::COMPLETED, 10}}},
          {Mode::PREMIUM, {"premium-world-01", {Status::UNLOCKED, 1}}}},
         true,
         "premium/premium-world-01/1"},
        {"every basic and premium world done",
         {{Mode::BASIC, {"basic-world-01", {Status::COMPLETED, 10}}},
          {Mode::ROTATION, {"rotation-world-01", {Status::UNLOCKED, 1}}}},
         true,
         "rotation/rotation-world-01/1"},
        {"nothing unlocked anywhere",
         {{Mode::BASIC, {"basic-world-01", {Status::COMPLETED, 10}}},
          {Mode::ROTATION, {"rotation-world-01", {Status::COMPLETED, 2}}},
          {Mode::DAILY, {"daily-world-01", {Status::UNLOCKED, 0}}}},
         false,
         "daily/-/-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile().Reset();
        // Parks the position at "daily/-/-", which no successful case expects. A result left over
        // from the case before can't pass, and the failing case shows that nothing moved.
        manager->SetMode(Mode::DAILY);
        manager->SetWorld(nullptr);
        manager->SetLevel(nullptr);
        for (const auto& [mode, record] : c.records)
            Record(mode, record.first) = record.second;
        EXPECT_EQ(manager->LoadMostAdvancedLevel(), c.loaded);
        EXPECT_EQ(Position(), c.position);
    }
}

// The game goes on from the last level of a world into the next one even while it is locked;
// what is solved there is kept, and earns stars only once.
TEST_F(LevelManagerTest, LevelsSolvedInAWorldNotYetOpenAreKept) {
    // basic-world-02 opens at 20 stars, so the first solve, 15 + 3 = 18, leaves it locked and the
    // second, 21, opens it.
    player().SetStars(15);
    ASSERT_NE(manager->LoadLevel(Mode::BASIC, "basic-world-02", 0), nullptr);
    ASSERT_EQ(profile().progress().GetWorld(Mode::BASIC, "basic-world-02").status, Status::LOCKED);

    EXPECT_TRUE(manager->UnlockNextLevel());  // 18 stars: still short of 20
    EXPECT_TRUE(manager->IsCurrentLevelComplete());
    // The level counts as solved although its world is still locked, so solving it twice can't be
    // used to collect stars.
    EXPECT_FALSE(manager->UnlockNextLevel()) << "a replay earns nothing";
    EXPECT_EQ(player().stars(), 18);

    ASSERT_NE(manager->LoadNextLevel(), nullptr);
    EXPECT_TRUE(manager->UnlockNextLevel());  // 21 stars: the world opens
    const auto& record = profile().progress().GetWorld(Mode::BASIC, "basic-world-02");
    EXPECT_EQ(record.status, Status::UNLOCKED);
    EXPECT_EQ(record.level, 2) << "opening the world keeps the two levels solved in it";
    EXPECT_EQ(player().levelsCompleted(), 2);
}

// Daily levels are meant to be played again, so they never count as complete and each solve pays 3
// stars. The total of 8 is exactly what premium-world-01 needs, so reaching a threshold is enough.
TEST_F(LevelManagerTest, ADailyLevelEarnsStarsButNoCompletedLevel) {
    player().SetStars(5);
    ASSERT_NE(manager->LoadLevel(Mode::DAILY, "daily-world-01", 1), nullptr);
    EXPECT_FALSE(manager->IsCurrentLevelComplete());
    // False means here that no new level was recorded; the stars are still added and saved.
    EXPECT_FALSE(manager->UnlockNextLevel());
    EXPECT_EQ(player().stars(), 8);
    EXPECT_EQ(player().levelsCompleted(), 0);
    EXPECT_EQ(profile().progress().GetWorld(Mode::PREMIUM, "premium-world-01").status,
              Status::UNLOCKED)
        << "its stars open worlds like any others";
    EXPECT_EQ(Saved()["player"]["stars"].AsInt(), 8);
    EXPECT_FALSE(manager->UnlockNextLevel()) << "a daily level earns its stars every time";
    EXPECT_EQ(player().stars(), 11);
}

TEST_F(LevelManagerTest, PopStateReturnsToThePushedPosition) {
    // With nothing pushed, PopState returns false and leaves the position alone.
    EXPECT_FALSE(manager->PopState());
    EXPECT_EQ(Position(), "basic/-/-");
    ASSERT_NE(manager->LoadLevel(Mode::BASIC, "basic-world-01", 6), nullptr);
    manager->PushState();
    // Changes mode, world and level at once, so PopState has to bring back all three.
    ASSERT_NE(manager->LoadLevel(Mode::DAILY, "daily-world-02", 0), nullptr);
    EXPECT_EQ(Position(), "daily/daily-world-02/0");
    EXPECT_TRUE(manager->PopState());
    EXPECT_EQ(Position(), "basic/basic-world-01/6");
    EXPECT_EQ(manager->level()->GetId(), "test-level-01");
    // The one pushed position was used up by the first pop, so the second finds none.
    EXPECT_FALSE(manager->PopState());
    EXPECT_EQ(Position(), "basic/basic-world-01/6");
}

TEST(LevelManagerModes, ParseModeIsForgivingAndFallsBackToBasic) {
    // Case, surrounding spaces, and a dash, underscore or space between words make no difference.
    // The match covers the whole word, so "premiums" isn't PREMIUM and becomes BASIC, while
    // "Rotations" is an accepted spelling of its own.
    const struct {
        const char* text;
        LevelManager::Mode mode;
    } cases[] = {
        {"", LevelManager::Mode::BASIC},
        {"basic", LevelManager::Mode::BASIC},
        {"Premium", LevelManager::Mode::PREMIUM},
        {"ROTATION", LevelManager::Mode::ROTATION},
        {"Rotations", LevelManager::Mode::ROTATION},
        {"daily", LevelManager::Mode::DAILY},
        {"Daily-Bonus", LevelManager::Mode::DAILY},
        {"DAILY_BONUS", LevelManager::Mode::DAILY},
        {"  daily bonus ", LevelManager::Mode::DAILY},
        {"puzzle", LevelManager::Mode::BASIC},
        {"premiums", LevelManager::Mode::BASIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LevelManager::ParseMode(c.text), c.mode);
    }
    // The enumerator name is upper case, unlike ModeName, whose lower-case text Position uses.
    EXPECT_EQ(LevelManager::ModeEnumeratorName(LevelManager::Mode::ROTATION), "ROTATION");
}

// Copies the test worlds so one file at a time can be broken.
class BrokenLevelFilesTest : public ::testing::Test {
protected:
    // m_root has its own initialiser, which runs before this body, so the folder is there to copy
    // into.
    BrokenLevelFilesTest() {
        fs::copy(progresstest::DATA, m_root.path(), fs::copy_options::recursive);
    }
    void Write(const std::string& file, const std::string& text) {
        profiletest::WriteText(m_root.path() / file, text);
    }
    profiletest::TempFolder m_root{"progress-resources"};
};

TEST_F(BrokenLevelFilesTest, ABrokenModeFileLosesOnlyItsOwnWorlds) {
    const struct {
        const char* name;
        const char* premium;
        std::vector<std::string> kept;
        const char* message;
    } cases[] = {
        {"not JSON", "{\"worlds\": [", {}, "mode 'PREMIUM'"},
        {"no worlds list", R"({"world": []})", {}, "mode 'PREMIUM'"},
        {"a world listed twice",
         R"({"worlds": [{"id": "p1", "levels": ["JSON/Levels/Test/Level01.json"]},
                        {"id": "p2"}, {"id": "p1"}, {"id": "p3"}]})",
         {"p1", "p2"},
         "'p1' is listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("JSON/Levels/Premium/Levels.json", c.premium);
        platform::Headless headless({m_root.str(), m_root.str() + "/data"});
        tessel::Config::instance->Load("JSON/Config.json");
        tessel::Profile::instance->Reset();
        engine::LogCapture log;
        auto* manager = engine::Node::Create("LevelManager")->AddComponent<LevelManager>();
        manager->Init();
        EXPECT_TRUE(manager->initialized());
        std::vector<std::string> premium;
        for (const auto& world : manager->Worlds(LevelManager::Mode::PREMIUM))
            premium.push_back(world.GetId());
        EXPECT_EQ(premium, c.kept);
        EXPECT_EQ(manager->Worlds(LevelManager::Mode::BASIC).size(), 3u);
        EXPECT_EQ(manager->Worlds(LevelManager::Mode::DAILY).size(), 2u);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::WARNING, "Failed to load levels for mode 'PREMIUM'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, c.message));
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 1u);
    }
    tessel::Config::instance->Reset();
}

TEST_F(BrokenLevelFilesTest, ABrokenLevelFilePlaysAsTheDefaultLevelAndIsReported) {
    Write("JSON/Levels/Test/Level02.json", R"({"id": "half", "board": {"width": 2, )");
    platform::Headless headless({m_root.str(), m_root.str() + "/data"});
    tessel::Config::instance->Load("JSON/Config.json");
    tessel::Profile::instance->Reset();
    engine::LogCapture log;
    auto* manager = engine::Node::Create("LevelManager")->AddComponent<LevelManager>();
    manager->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING,
                             "Level 'JSON/Levels/Test/Level02.json' of world 'basic-world-01'"))
        << "the start names every unreadable level";
    log.Clear();

    const tessel::LevelProperties* level =
        manager->LoadLevel(LevelManager::Mode::BASIC, "basic-world-01", 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(*level, [] {
        tessel::LevelProperties fallback;
        fallback.SetIndex(1);
        return fallback;
    }());
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 1u);
    tessel::Config::instance->Reset();
}

}  // namespace
