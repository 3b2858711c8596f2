// A screen asked for at start-up with a mode opens in that mode, at the player's place in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestFolders.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "progress/LevelManager.h"
#include "ui/framework/ScreenManager.h"

namespace {

using tessel::LevelManager;

// Boots the whole game once per case, with a new engine and a new data folder, so no progress or
// mode carries over from the case before.
TEST(FirstScreenMode, TheModeGivenPicksTheModeOfTheSelectionAndGameScreens) {
    struct Case {
        const char* screen;
        const char* mode;
        LevelManager::Mode expected;
    };
    const Case cases[] = {
        {"levelSelection", "rotation", LevelManager::Mode::ROTATION},
        {"levelSelection", "premium", LevelManager::Mode::PREMIUM},
        {"levelSelection", "daily", LevelManager::Mode::DAILY},
        {"game", "rotation", LevelManager::Mode::ROTATION},
        {"game", "premium", LevelManager::Mode::PREMIUM},
        {"game", "daily", LevelManager::Mode::DAILY},
        {"game", "basic", LevelManager::Mode::BASIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.mode);
        auto headless = std::make_unique<platform::Headless>(platform::HeadlessOptions{
            TESSEL_RESOURCES_DIR, test_support::FreshDataDir("first-screen")});
        // Must come before Boot, as the request is read during start-up.
        tessel::Loader::SetFirstScreen(c.screen, c.mode);
        tessel::Boot("Start");
        // The screen manager does not exist in the first frames, so the pointer is tested before
        // the name is compared.
        ASSERT_TRUE(headless->StepUntil([&] {
            return tessel::ScreenManager::instance &&
                   tessel::ScreenManager::instance->currentScreenName() == c.screen;
        }));
        const LevelManager* levels = LevelManager::instance;
        // Stops before the lines below read through these pointers.
        ASSERT_TRUE(levels && levels->world() && levels->level());
        EXPECT_EQ(levels->GetMode(), c.expected);
        // The reported mode could be right while the selected world belongs to another one, so
        // that world is also looked for among the worlds of the expected mode.
        bool inMode = false;
        for (const auto& world : levels->Worlds(c.expected))
            inMode = inMode || world.GetId() == levels->world()->GetId();
        EXPECT_TRUE(inMode) << levels->world()->GetId();
        // Withdraws the request, so a later Boot in this process is not sent to this screen.
        tessel::Loader::SetFirstScreen("", "");
    }
}

}  // namespace
