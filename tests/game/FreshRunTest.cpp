#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "data/Config.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singletons.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "play/PlayServices.h"
#include "progress/Profile.h"
#include "startup/InitializationManager.h"
#include "ui/framework/MenuFade.h"
#include "ui/framework/UiReports.h"

namespace {

using engine::Singletons;
using tessel::Config;
using tessel::Profile;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

TEST(Singletons, TheEngineResetsWhatItsRunMadeAndTheLaunchStateOnlyGoesWithResetAll) {
    static int runValue = 0;
    static int launchValue = 0;
    Singletons::Register("test run value", Singletons::Lifetime::RUN, [] {
        runValue = 0;
        Journal().push_back("run");
    });
    Singletons::Register("test launch value", Singletons::Lifetime::LAUNCH, [] {
        launchValue = 0;
        Journal().push_back("launch");
    });
    // A second registration of a name changes nothing.
    Singletons::Register("test run value", Singletons::Lifetime::LAUNCH, [] { runValue = -1; });

    {
        platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("fresh")});
        runValue = 5;
        launchValue = 6;
        Journal().clear();
    }
    EXPECT_EQ(runValue, 0);
    EXPECT_EQ(launchValue, 6) << "what the host set around the engine outlives it";
    EXPECT_EQ(Journal(), std::vector<std::string>{"run"});

    runValue = 5;
    Journal().clear();
    Singletons::ResetAll();
    EXPECT_EQ(runValue, 0);
    EXPECT_EQ(launchValue, 0);
    // In the order they registered.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"run", "launch"}));
    const auto launchNames = Singletons::Names(Singletons::Lifetime::LAUNCH);
    EXPECT_EQ(std::count(launchNames.begin(), launchNames.end(), "test run value"), 0);
}

// The shipped game started through its start scene until every manager is ready.
std::unique_ptr<platform::Headless> StartGame(const std::string& folder) {
    auto headless = std::make_unique<platform::Headless>(
        platform::HeadlessOptions{TESSEL_RESOURCES_DIR, folder});
    tessel::Boot("Start");
    const bool ready = headless->StepUntil([] {
        return tessel::InitializationManager::instance &&
               tessel::InitializationManager::instance->done();
    });
    EXPECT_TRUE(ready);
    return headless;
}

// One process runs the game, changes what a run changes, ends it, and runs it again: nothing of
// the first run is left in memory, and the second player's first profile is a new one.
TEST(FreshRun, ASecondRunInTheSameProcessStartsFromNothing) {
    Profile::SetPlainOnly(false);
    auto headless = StartGame(test_support::FreshDataDir("fresh-first"));
    ASSERT_FALSE(Config::instance->GetValue("profile.initialWorldID", std::string()).empty());
    Profile::instance->player().SetStars(99);
    Profile::instance->meta().SetSessions(41);
    Profile::instance->Save();
    engine::Random::Value();
    int reports = 0;
    tessel::UiReports::SetReporter([&reports](const std::string&, const auto&) { ++reports; });
    headless.reset();

    // As a new process has them (a profile made before any configuration says so).
    const engine::LogCapture log;
    EXPECT_EQ(Profile::instance->player().stars(), 0);
    EXPECT_EQ(Profile::instance->meta().sessions(), 0);
    EXPECT_EQ(Config::instance->GetValue("profile.initialWorldID", std::string("none")), "none");
    EXPECT_EQ(engine::Random::GetState(), engine::RandomGenerator().GetState());
    tessel::UiReports::ReportEvent("screenShown", {});
    EXPECT_EQ(reports, 0) << "a reporter of the last run is still called";

    headless = StartGame(test_support::FreshDataDir("fresh-second"));
    EXPECT_EQ(Profile::instance->player().stars(), 0);
    EXPECT_EQ(Profile::instance->meta().sessions(), 1);
    EXPECT_FALSE(Config::instance->GetValue("profile.initialWorldID", std::string()).empty());
}

TEST(FreshRun, AFadeOfTheLastRunIsOverInTheNext) {
    {
        platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("fade")});
        headless.Step(30);
        // No fader in this world, so the fade is only its duration.
        tessel::MenuFade::Out(60.0f);
        EXPECT_TRUE(tessel::MenuFade::Animating());
    }
    platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("fade")});
    headless.Step(60);
    EXPECT_FALSE(tessel::MenuFade::Animating());
}

// What a launch hands the game before its engine starts stays for the whole launch (a test
// may start the engine twice), and goes when the host resets between launches.
TEST(FreshRun, LaunchSettingsOutliveTheEngineAndGoWithResetAll) {
    Profile::SetPlainOnly(true);
    tessel::Loader::SetFirstScreen("main", "basic");
    bool hooked = false;
    tessel::PlayServices::Hooks hooks;
    hooks.isPopupShowing = [&hooked] { return hooked = true; };
    tessel::PlayServices::SetHooks(hooks);
    { platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("launch")}); }
    EXPECT_TRUE(Profile::PlainOnly());
    tessel::PlayServices::IsPopupShowing();
    EXPECT_TRUE(hooked);

    Singletons::ResetAll();
    EXPECT_FALSE(Profile::PlainOnly());
    hooked = false;
    tessel::PlayServices::IsPopupShowing();
    EXPECT_FALSE(hooked);
}

}  // namespace
