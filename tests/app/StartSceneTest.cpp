#include <gtest/gtest.h>

#include "TestFolders.h"
#include "engine/Log.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"

namespace {

// The first thing a player sees: the start scene boots cleanly and shows its title and bar.
TEST(StartScene, BootsAndShowsTheTitleTheTilesAndTheProgressBar) {
    engine::LogCapture log;
    platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("start-test")});
    tessel::Boot("Start");
    headless.Step(3);
    const auto& list = headless.DrawList();
    ASSERT_EQ(list.FindText("Tessel").size(), 1u);
    EXPECT_EQ(list.FindByNode("ProgressFill").size(), 1u);
    int tiles = 0;
    for (const auto& c : list.Commands()) {
        tiles += c.picture.rfind("Atlases/TilesAtlas/", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(tiles, 7);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
}

}  // namespace
