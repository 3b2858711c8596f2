/*
 * Checks that the parser takes the scene name as a separate argument or after an equals sign, and
 * that a missing name fails with an error naming the option.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(SceneOption, NamesTheFirstScene) {
    std::string error;
    auto cl = app::CommandLine::Parse({"--scene", "PictureSheet", "--screenshot", "a.png"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "PictureSheet");
    cl = app::CommandLine::Parse({"--scene=Gallery"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "Gallery");
    EXPECT_FALSE(app::CommandLine::Parse({"--scene"}, error));
    EXPECT_NE(error.find("--scene"), std::string::npos);
}
