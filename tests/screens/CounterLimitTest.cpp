// Counters at the end of their range and settings far beyond any use: the game plays on, the
// counters stay where they are, the settings are held to what the game can use.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "GameScreenFixture.h"
#include "engine/Log.h"
#include "progress/GachaManager.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::LevelManager;
using tessel::Profile;

class CounterLimits : public GameScreenFlow {};

// A player with every level count the counter holds finishes one more: it stays at its top,
// never wraps to a negative count that saves as 0.
TEST_F(CounterLimits, SolvedLevelsAndRatingPromptsSaturate) {
    LaunchWith([] {
        Profile::instance->player().SetLevelsCompleted(INT_MAX);
        Profile::instance->settings().rating().SetTimesShown(INT_MAX);
    });
    PlayLevel(LevelManager::Mode::BASIC, "basic-world-01", 0);
    Solve();
    EXPECT_EQ(Profile::instance->player().levelsCompleted(), INT_MAX);
    tessel::PopupManager::instance->Show("rateUs");
    m_headless->Step(3);
    EXPECT_EQ(Profile::instance->settings().rating().timesShown(), INT_MAX);
}

// How many levels earn a gift pack is held between one and the levels the game ships.
TEST_F(CounterLimits, LevelsPerGiftPackIsHeldToTheShippedLevels) {
    LaunchWith([] {});
    int shipped = 0;
    for (size_t mode = 0; mode < LevelManager::MODE_COUNT; ++mode) {
        for (const auto& world :
             LevelManager::instance->Worlds(static_cast<LevelManager::Mode>(mode)))
            shipped += static_cast<int>(world.GetLevels().size());
    }
    ASSERT_GT(shipped, 100);
    struct Case {
        const char* value;
        int expected;
        bool warned;
    };
    const Case cases[] = {{"2147483647", shipped, true},
                          {"1e308", shipped, true},
                          {"0", 1, true},
                          {"-7", 1, true},
                          {"4", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tessel::Config::instance->Reset();
        tessel::Config::instance->ParseConfig(std::string(R"({"game": {"levelsPerGacha": )") +
                                              c.value + "}}");
        engine::LogCapture log;
        EXPECT_EQ(tessel::GachaManager::LevelsPerGacha(), c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::WARNING, "game.levelsPerGacha"), c.warned);
    }
    // The level-complete popup counts towards it without overflowing.
    tessel::Config::instance->Reset();
    tessel::Config::instance->ParseConfig(R"({"game": {"levelsPerGacha": 2147483647}})");
    PlayLevel(LevelManager::Mode::BASIC, "basic-world-01", 0);
    Solve();
    EXPECT_NE(PopupNode("NextHintProgressText"), nullptr);
}

}  // namespace
