#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "bots/AutoSolver.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "platform/services/FileAnalyticsService.h"
#include "play/Level.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "services/Services.h"
#include "startup/InitializationManager.h"
#include "ui/framework/Fader.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"

namespace {

using tessel::LevelManager;
using tessel::Profile;

// Runs an action when the test leaves its scope, however it leaves.
class AtExit {
public:
    explicit AtExit(std::function<void()> action) : m_action(std::move(action)) {}
    ~AtExit() { m_action(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    std::function<void()> m_action;
};

// The shipped game started through its start scene, with a level controller fed by the level
// manager as the game screen will feed it, and the bot playing the first levels through the
// pointer: every manager sees the result.
TEST(WholeGame, SolvedShippedLevelsEarnStarsSaveTheProfileAndReachAnalytics) {
    profiletest::TempFolder folder{"whole-game"};
    Profile::SetPlainOnly(false);
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    // The desktop analytics file, as the launcher installs it.
    platform::FileAnalyticsService analytics;
    engine::services::Install({.analytics = &analytics});
    const AtExit uninstall{[] { engine::services::Install({}); }};
    engine::LogCapture log;
    tessel::Boot("Start");
    ASSERT_TRUE(headless.StepUntil([] {
        return tessel::InitializationManager::instance &&
               tessel::InitializationManager::instance->done();
    }));
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    // Start-up opens its first screen (the splash with its consent panel) once it is done; that
    // screen goes before it can cover the level.
    ASSERT_TRUE(headless.StepUntil([] {
        return tessel::ScreenManager::instance &&
               !tessel::ScreenManager::instance->currentScreenName().empty();
    }));
    // The menus and the game screen stay out of the way of this test's own level.
    tessel::PopupManager::instance->Close();
    tessel::ScreenManager::instance->Close();
    if (tessel::Fader* fader = tessel::Fader::instance) fader->Hide();
    headless.Step(5);
    LevelManager* levels = LevelManager::instance;
    ASSERT_TRUE(levels && levels->LoadMostAdvancedLevel());
    const int startingStars = Profile::instance->player().stars();

    engine::Node* root = engine::Node::Create("GameScreen");
    root->Stretch();
    engine::Node* node = engine::Templates::Instantiate("Prefabs/Game/Level", root);
    ASSERT_TRUE(node);
    auto* level = node->GetComponent<tessel::Level>();
    ASSERT_TRUE(level);
    level->Init();
    std::vector<bool> completions;
    const auto token =
        tessel::Level::OnComplete.Subscribe([&](tessel::Level*, bool previouslyCompleted) {
            completions.push_back(previouslyCompleted);
        });
    const AtExit unsubscribe{[token] { tessel::Level::OnComplete.Unsubscribe(token); }};
    auto* bot = node->AddComponent<tessel::AutoSolver>();
    bot->SetLevel(level);
    bot->SetOutput([](const std::string&) {});

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(levels->level(), nullptr);
        level->Load(*levels->level());
        bot->Restart();
        ASSERT_TRUE(headless.StepUntil(
            [&] { return bot->result() != tessel::AutoSolver::Result::RUNNING; }, 3000));
        ASSERT_EQ(bot->result(), tessel::AutoSolver::Result::SOLVED);
        ASSERT_NE(levels->LoadNextLevel(), nullptr);
    }

    EXPECT_EQ(completions, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Profile::instance->player().stars(), startingStars + 9) << "three stars a level";
    EXPECT_EQ(Profile::instance->player().levelsCompleted(), 3);
    // What was saved is what a new launch reads.
    Profile::instance->Reset();
    Profile::instance->Load();
    EXPECT_EQ(Profile::instance->player().stars(), startingStars + 9);
    EXPECT_TRUE(tessel::DailyBonusManager::instance->IsUnlocked())
        << "the first tier opens at the third level of the first world";

    std::vector<std::string> events;
    std::ifstream in(folder.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        events.push_back(engine::Json::parse(line)["event"].get<std::string>());
    const auto count = [&](const std::string& name) {
        return std::count(events.begin(), events.end(), name);
    };
    EXPECT_EQ(count("sessionStarted"), 1);
    EXPECT_EQ(count("levelStarted"), 3);
    EXPECT_EQ(count("levelComplete"), 3);
}

}  // namespace
