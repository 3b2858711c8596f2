/*
 * Checks the daily bonus: tiers open when the player's progress reaches a threshold level, give
 * one level a day, and wait after a claim until the next local midnight. The fixture runs a
 * LevelManager and a DailyBonusManager together, with a clock the tests set by hand, and collects
 * the ids of the tiers announced as unlocked. Progress goes in through profile records or by
 * solving levels; results are read from the manager, the profile and the saved data. The last two
 * tests build their own headless platform, because they need a manager that was never initialised
 * or a broken tier file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "play/Level.h"

namespace fs = std::filesystem;
using tessel::DailyBonusManager;
using tessel::DailyBonusTier;
using tessel::LevelManager;
using TierStatus = tessel::DailyBonusTier::Status;

namespace {

// The result is dereferenced at once, so the arguments must name a date and time that exist.
engine::DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return *engine::DateTime::FromCivil(y, mo, d, h, mi, s);
}

class DailyBonusManagerTest : public progresstest::ProgressFixture {
protected:
    DailyBonusManagerTest() {
        // Member initialisers run before this body, so both managers are already there when the
        // subscription starts, and the list holds only what is announced from then on.
        m_token = DailyBonusManager::OnTierUnlocked.Subscribe(
            [this](const DailyBonusTier& tier) { unlocked.push_back(tier.id); });
    }
    // The event is static and outlives the fixture. Its handler captures this, so it has to go
    // before the object does.
    ~DailyBonusManagerTest() override { DailyBonusManager::OnTierUnlocked.Unsubscribe(m_token); }

    // Stands the wall clock at a local time, two hours ahead of universal time, so that a day
    // that ended by the universal clock has not ended for the player.
    void StandAt(engine::DateTime local) {
        m_headless.GetClock().SetLocalUtcOffset(2 * 3600);
        // The clock is set in universal time. 00:01 local on 23 December, for example, is 22:01
        // universal on the 22nd.
        m_headless.GetClock().Set(*local.AddSeconds(-2 * 3600));
        ASSERT_EQ(engine::Clock::Now(), local);
    }

    // Solves the current level as the level controller does: records it, then tells the bonus.
    void Solve() {
        // Has to be read before UnlockNextLevel, which itself makes the current level count as
        // complete.
        const bool before = levels->IsCurrentLevelComplete();
        levels->UnlockNextLevel();
        daily->OnLevelComplete(before);
    }

    LevelManager* levels = AddManager<LevelManager>();
    DailyBonusManager* daily = AddManager<DailyBonusManager>();
    std::vector<std::string> unlocked;

private:
    engine::Event<const DailyBonusTier&>::Token m_token = 0;
};

TEST_F(DailyBonusManagerTest, InitReadsTheTiersInFileOrder) {
    EXPECT_TRUE(daily->initialized());
    std::vector<std::string> ids;
    for (const auto& tier : daily->tiers())
        ids.push_back(tier.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"early", "rotating", "unreachable"}));
    const DailyBonusTier* rotating = daily->GetTier("rotating");
    ASSERT_NE(rotating, nullptr);
    EXPECT_EQ(rotating->name, "tier-rotating-name");
    EXPECT_EQ(rotating->world, "daily-world-02");
    EXPECT_EQ(rotating->gachaPack, "rotating-pack");
    // The threshold's mode goes through a reading that accepts the plural spelling, as the message
    // shows.
    EXPECT_EQ(rotating->unlockThreshold.mode, LevelManager::Mode::ROTATION) << "from \"Rotations\"";
    EXPECT_EQ(rotating->unlockThreshold.world, "rotation-world-01");
    EXPECT_EQ(rotating->unlockThreshold.levelIndex, 1);
    EXPECT_EQ(daily->GetTier(""), nullptr);
    EXPECT_EQ(daily->GetTier("late"), nullptr);
    EXPECT_TRUE(unlocked.empty()) << "a fresh player has reached no threshold";
    EXPECT_FALSE(daily->IsUnlocked());
    EXPECT_FALSE(daily->IsAvailable());
}

// "early" opens at level 5 of basic-world-01, which solving level 4 makes playable.
TEST_F(DailyBonusManagerTest, ATierOpensOnceWhenItsThresholdLevelIsReached) {
    // A record's level is the index of the first level not yet solved, so here 0 to 2 are done and
    // 3 is the one to play.
    Record(Mode::BASIC, "basic-world-01") = {Status::UNLOCKED, 3};
    ASSERT_NE(levels->LoadLevel(Mode::BASIC, "basic-world-01", 3), nullptr);
    Solve();
    EXPECT_TRUE(unlocked.empty()) << "level 4 is not the threshold";
    EXPECT_EQ(daily->GetStatus("early"), TierStatus::LOCKED);

    // This loads index 4. Solving it moves the record to 5, the threshold, so the tier opens
    // before level 5 itself is played.
    ASSERT_NE(levels->LoadNextLevel(), nullptr);
    Solve();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"early"}));
    EXPECT_EQ(daily->GetStatus("early"), TierStatus::READY) << "its first level at once";
    EXPECT_TRUE(daily->IsUnlocked());
    EXPECT_TRUE(daily->IsAvailable());
    EXPECT_TRUE(Saved()["dailyBonus"]["early"]["unlocked"].AsBool()) << "saved";

    // Neither a replay below the threshold nor new progress past it may announce the tier a second
    // time.
    ASSERT_NE(levels->LoadLevel(4), nullptr);
    Solve();  // level 4 again
    ASSERT_NE(levels->LoadLevel(5), nullptr);
    Solve();  // the threshold level itself, for the first time
    EXPECT_EQ(unlocked.size(), 1u) << "a tier opens only once";
}

// The level controller's completion event is what tells the bonus in the game.
TEST_F(DailyBonusManagerTest, ListensToFinishedLevelsWhileActive) {
    Record(Mode::BASIC, "basic-world-01") = {Status::UNLOCKED, 4};
    ASSERT_NE(levels->LoadLevel(Mode::BASIC, "basic-world-01", 4), nullptr);
    // The progress reaches the threshold here without the bonus being told, so the event is all
    // that is left to open the tier.
    ASSERT_TRUE(levels->UnlockNextLevel());
    daily->GetNode()->SetActive(false);
    tessel::Level::OnComplete.Raise(nullptr, false);
    EXPECT_TRUE(unlocked.empty()) << "an inactive manager does not listen";
    daily->GetNode()->SetActive(true);
    tessel::Level::OnComplete.Raise(nullptr, false);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"early"}));
}

TEST_F(DailyBonusManagerTest, AProfilePastTheThresholdOpensTheTierAtStart) {
    // The records are written in the opposite order to the tiers, yet the tiers are announced in
    // the order of their file.
    Record(Mode::ROTATION, "rotation-world-01") = {Status::COMPLETED, 2};
    Record(Mode::BASIC, "basic-world-01") = {Status::UNLOCKED, 5};
    auto* restarted = AddManager<DailyBonusManager>();
    EXPECT_TRUE(restarted->initialized());
    EXPECT_EQ(unlocked, (std::vector<std::string>{"early", "rotating"}));
    EXPECT_EQ(restarted->GetStatus("early"), TierStatus::READY);
    EXPECT_EQ(restarted->GetStatus("rotating"), TierStatus::READY);
    EXPECT_EQ(restarted->GetStatus("unreachable"), TierStatus::LOCKED)
        << "a threshold in a world that does not exist is never reached";
}

// A claim makes the tier wait for the player's next midnight, however late or early it comes.
TEST_F(DailyBonusManagerTest, AClaimWaitsForTheNextLocalMidnight) {
    // The wait depends on the date and not on 24 hours having passed: a claim at 23:59 waits one
    // minute, one at 00:01 almost a whole day.
    const struct {
        const char* name;
        engine::DateTime claimedAt;
        engine::DateTime stillSolvedAt;
    } cases[] = {
        {"at 23:59", Local(2026, 12, 23, 23, 59), Local(2026, 12, 23, 23, 59, 59)},
        {"at 00:01", Local(2026, 12, 23, 0, 1), Local(2026, 12, 23, 23, 59, 59)},
        {"on the last day of the year", Local(2026, 12, 31, 12, 0),
         Local(2026, 12, 31, 23, 59, 59)},
        {"on the 28th of February", Local(2027, 2, 28, 22, 0), Local(2027, 2, 28, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case afresh as an open tier at level 0 with no claim behind it; otherwise
        // the claim of the case before would still count.
        profile().dailyBonus().SetTier("early", {true, 0, engine::DateTime()});
        StandAt(c.claimedAt);
        ASSERT_EQ(daily->GetStatus("early"), TierStatus::READY);

        daily->Claim("early");

        EXPECT_EQ(daily->GetStatus("early"), TierStatus::SOLVED);
        EXPECT_FALSE(daily->IsAvailable());
        StandAt(c.stillSolvedAt);
        EXPECT_EQ(daily->GetStatus("early"), TierStatus::SOLVED);
        // Drops the time of day and adds one day, which also crosses month and year ends: 28
        // February 2027 gives 1 March, and 31 December 2026 gives 1 January 2027.
        StandAt(*c.claimedAt.Date().AddDays(1));
        EXPECT_EQ(daily->GetStatus("early"), TierStatus::READY) << "from midnight on";
        EXPECT_TRUE(daily->IsAvailable());
        EXPECT_EQ(profile().dailyBonus()["early"]->level, 1);
        EXPECT_EQ(Saved()["dailyBonus"]["early"]["level"].AsInt(), 1) << "saved";
    }
}

TEST_F(DailyBonusManagerTest, AClaimedTierStaysSolvedAcrossARestart) {
    StandAt(Local(2026, 12, 23, 21, 30));
    profile().dailyBonus().SetTier("early", {true, 2, engine::DateTime()});
    daily->Claim("early");
    // Clears the profile in memory, so the SOLVED status seen after loading can come only from
    // what Claim saved.
    profile().Reset();
    profile().Load(false);
    EXPECT_EQ(daily->GetStatus("early"), TierStatus::SOLVED);
    // 21:30 plus two and a half hours is exactly midnight, the first moment at which the tier is
    // ready again.
    m_headless.GetClock().Advance(2.5 * 3600);  // 00:00 local
    EXPECT_EQ(daily->GetStatus("early"), TierStatus::READY);
    EXPECT_EQ(profile().dailyBonus()["early"]->level, 3);
}

TEST_F(DailyBonusManagerTest, ATierCyclesThroughTheLevelsOfItsWorld) {
    // daily-world-01 has 3 levels.
    const struct {
        // The index is the number of claims modulo the 3 levels: 3 gives 0 and 7 gives 1. A count
        // of -1 wraps to 2, where the plain C++ remainder would be -1.
        int claims;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claims);
        profile().dailyBonus().SetTier("early", {true, c.claims, engine::DateTime()});
        // Leaves the daily mode before each case, so the check below proves that LoadLevel
        // switches to it.
        levels->SetMode(Mode::BASIC);
        const tessel::LevelProperties* level = daily->LoadLevel("early");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetIndex(), c.index);
        EXPECT_EQ(levels->level(), level);
        EXPECT_EQ(levels->GetMode(), Mode::DAILY);
        EXPECT_EQ(levels->world()->GetId(), "daily-world-01");
        EXPECT_EQ(daily->currentTier(), daily->GetTier("early"));
    }
}

TEST_F(DailyBonusManagerTest, ClaimingOneLevelADayPlaysTheWholeWorldInTurn) {
    StandAt(Local(2026, 12, 23, 10, 0));
    profile().dailyBonus().SetTier("early", {true, 0, engine::DateTime()});
    std::vector<int> played;
    for (int day = 0; day < 4; ++day) {
        ASSERT_EQ(daily->GetStatus("early"), TierStatus::READY) << day;
        played.push_back(daily->LoadLevel("early")->GetIndex());
        daily->Claim("early");
        // One full day from 10:00 crosses midnight once, so the tier is ready again on every pass.
        m_headless.GetClock().Advance(86400);
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(DailyBonusManagerTest, UnknownTiersAreLockedAndChangeNothing) {
    // The profile still knows this tier but the tier file doesn't, and the file decides.
    profile().dailyBonus().SetTier("retired", {true, 4, engine::DateTime()});
    EXPECT_EQ(daily->GetStatus("retired"), TierStatus::LOCKED) << "unlocked only in the profile";
    EXPECT_FALSE(daily->IsUnlocked());
    EXPECT_EQ(daily->GetStatus(""), TierStatus::LOCKED);
    // Gives the level manager a known position, so that the failed load below can be seen to leave
    // mode and level alone.
    ASSERT_NE(levels->LoadLevel(Mode::BASIC, "basic-world-01", 2), nullptr);
    EXPECT_EQ(daily->LoadLevel("retired"), nullptr);
    EXPECT_EQ(levels->GetMode(), Mode::BASIC);
    EXPECT_EQ(levels->level()->GetIndex(), 2);
    EXPECT_EQ(daily->currentTier(), nullptr);
    daily->Claim("retired");
    daily->Claim("");
    EXPECT_EQ(profile().dailyBonus()["retired"]->level, 4);
    // Nothing was saved at all, so claiming an unknown tier returns before it writes.
    EXPECT_EQ(Saved(), nullptr);
}

// The manager is created without Init, so it has no tiers to judge by and answers yes. After an
// Init that failed it answers no, as the next test shows.
TEST(DailyBonusBeforeInit, AnswersYesUntilItHasReadItsTiers) {
    profiletest::TempFolder data("daily-before-init");
    platform::Headless headless({progresstest::DATA, data.str()});
    auto* daily = engine::Node::Create("Daily")->AddComponent<DailyBonusManager>();
    EXPECT_TRUE(daily->IsUnlocked());
    EXPECT_TRUE(daily->IsAvailable());
    EXPECT_FALSE(daily->initialized());
}

TEST(DailyBonusBrokenFile, IsReportedAndLeavesNoTiers) {
    // The first text is JSON that breaks off; the second is valid JSON whose key is "tier" instead
    // of "tiers".
    for (const char* text : {"{\"tiers\": {\"early\": ", "{\"tier\": {}}"}) {
        SCOPED_TRACE(text);
        profiletest::TempFolder root("daily-broken");
        fs::copy(progresstest::DATA, root.path(), fs::copy_options::recursive);
        // Overwrites just the tier file in a full copy of the test data, so the rest stays
        // readable and the shared data is untouched.
        profiletest::WriteText(root.path() / "JSON/DailyBonus.json", text);
        platform::Headless headless({root.str(), root.str() + "/data"});
        engine::LogCapture log;
        auto* daily = engine::Node::Create("Daily")->AddComponent<DailyBonusManager>();
        daily->Init();
        EXPECT_FALSE(daily->initialized());
        EXPECT_TRUE(daily->tiers().empty());
        EXPECT_FALSE(daily->IsUnlocked());
        EXPECT_FALSE(daily->IsAvailable());
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/DailyBonus.json"));
    }
}

}  // namespace
