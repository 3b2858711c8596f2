#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "progress/DailyBonusManager.h"
#include "progress/GachaManager.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "startup/InitializationManager.h"

using tessel::DailyBonusManager;
using tessel::DailyBonusTier;
using tessel::GachaManager;
using tessel::LevelManager;
using tessel::Profile;

namespace {

// The real game started through its start scene, on the shipped worlds, one launch after
// another on the same data folder, with the wall clock where the test wants it.
class ProgressScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { Profile::SetPlainOnly(false); }
    void TearDown() override { m_headless.reset(); }

    // Starts the game with the wall clock at `utc` and steps until every manager is ready.
    void Launch(engine::DateTime utc) {
        m_headless.reset();
        m_headless = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_RESOURCES_DIR, m_folder.str()});
        m_headless->GetClock().SetLocalUtcOffset(3600);
        m_headless->GetClock().Set(utc);
        engine::LogCapture log;
        tessel::Boot("Start");
        ASSERT_TRUE(m_headless->StepUntil([] {
            return tessel::InitializationManager::instance &&
                   tessel::InitializationManager::instance->done();
        }));
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
        levels = LevelManager::instance;
        daily = DailyBonusManager::instance;
        gacha = GachaManager::instance;
        ASSERT_TRUE(levels && daily && gacha);
        ASSERT_TRUE(levels->initialized() && daily->initialized() && gacha->initialized());
    }

    // What the level controller and the game screen do when the current level is solved.
    void Solve() {
        const bool before = levels->IsCurrentLevelComplete();
        levels->UnlockNextLevel();
        daily->OnLevelComplete(before);
    }

    std::string Position() const {
        return LevelManager::ModeName(levels->GetMode()) + "/" + levels->world()->GetId() + "/" +
               std::to_string(levels->level()->GetIndex());
    }

    static engine::DateTime Utc(int h, int mi, int s = 0) {
        return *engine::DateTime::FromCivil(2026, 12, 23, h, mi, s, engine::DateTime::Kind::UTC);
    }

    profiletest::TempFolder m_folder{"progress-scenario"};
    std::unique_ptr<platform::Headless> m_headless;
    LevelManager* levels = nullptr;
    DailyBonusManager* daily = nullptr;
    GachaManager* gacha = nullptr;
};

TEST_F(ProgressScenarioTest, AnEveningOfPlayOpensATierWhoseLevelWaitsForMidnight) {
    Launch(Utc(22, 50));  // 23:50 for the player
    std::vector<std::string> opened;
    const auto token = DailyBonusManager::OnTierUnlocked.Subscribe(
        [&](const DailyBonusTier& tier) { opened.push_back(tier.id); });

    // The profile singleton outlives a launch in this process, so count from where it starts.
    const int startingHints = Profile::instance->player().hints();
    ASSERT_TRUE(levels->LoadMostAdvancedLevel());
    EXPECT_EQ(Position(), "basic/basic-world-01/0");
    EXPECT_FALSE(daily->IsUnlocked());
    for (int i = 0; i < 3; ++i) {
        Solve();
        ASSERT_NE(levels->LoadNextLevel(), nullptr);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"daily-tier-01"})) << "level 3 is now playable";
    EXPECT_EQ(daily->GetStatus("daily-tier-01"), DailyBonusTier::Status::READY);
    EXPECT_EQ(daily->GetStatus("daily-tier-02"), DailyBonusTier::Status::LOCKED);

    // The detour into the tier's level and back, as the game screen makes it.
    levels->PushState();
    ASSERT_NE(daily->LoadLevel("daily-tier-01"), nullptr);
    EXPECT_EQ(Position(), "daily/daily-world-01/0");
    Solve();
    const auto* pack = gacha->GetPack(daily->currentTier()->gachaPack);
    ASSERT_NE(pack, nullptr);
    const tessel::GachaItem* prize = pack->GetRandomItem();
    ASSERT_NE(prize, nullptr);
    gacha->Award(prize);
    daily->Claim(daily->currentTier()->id);
    ASSERT_TRUE(levels->PopState());
    EXPECT_EQ(Position(), "basic/basic-world-01/3");
    DailyBonusManager::OnTierUnlocked.Unsubscribe(token);

    const int hints = startingHints + prize->hints;
    EXPECT_EQ(Profile::instance->player().stars(), 12) << "three levels and the daily one";
    EXPECT_EQ(Profile::instance->player().levelsCompleted(), 3);
    EXPECT_EQ(Profile::instance->player().hints(), hints);
    EXPECT_EQ(daily->GetStatus("daily-tier-01"), DailyBonusTier::Status::SOLVED);
    m_headless->GetClock().Set(Utc(22, 59, 59));
    EXPECT_EQ(daily->GetStatus("daily-tier-01"), DailyBonusTier::Status::SOLVED);
    m_headless->GetClock().Set(Utc(23, 0));  // the player's midnight
    EXPECT_EQ(daily->GetStatus("daily-tier-01"), DailyBonusTier::Status::READY);
    EXPECT_TRUE(daily->IsAvailable());

    // The next evening: everything came back from profile.dat.
    Launch(*Utc(22, 0).AddDays(1));
    EXPECT_EQ(Profile::instance->meta().sessions(), 2);
    EXPECT_EQ(Profile::instance->player().stars(), 12);
    EXPECT_EQ(Profile::instance->player().hints(), hints);
    EXPECT_EQ(daily->GetStatus("daily-tier-01"), DailyBonusTier::Status::READY);
    ASSERT_TRUE(levels->LoadMostAdvancedLevel());
    EXPECT_EQ(Position(), "basic/basic-world-01/3");
    ASSERT_NE(daily->LoadLevel("daily-tier-01"), nullptr);
    EXPECT_EQ(Position(), "daily/daily-world-01/1") << "the tier's second level";
}

}  // namespace
