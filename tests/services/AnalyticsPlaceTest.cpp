#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AnalyticsPlace.h"

namespace {

std::vector<std::string> Keys(const tessel::AnalyticsParameters& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters)
        keys.push_back(key);
    return keys;
}

// Play and advertising events name the level "id"; the gift pack's event names it "levelID".
TEST(AnalyticsPlaceTest, WhereInTheGameNamesTheLevelUnderTheEventsKey) {
    const auto play = tessel::WhereInTheGame("rotation", "rotation-world-02", 4, "0200abc");
    EXPECT_EQ(Keys(play), (std::vector<std::string>{"mode", "world", "level", "id"}));
    EXPECT_EQ(std::get<std::string>(play[0].second), "rotation");
    EXPECT_EQ(std::get<std::string>(play[1].second), "rotation-world-02");
    EXPECT_EQ(std::get<int32_t>(play[2].second), 5) << "levels count from 1";
    EXPECT_EQ(std::get<std::string>(play[3].second), "0200abc");

    const auto gift = tessel::WhereInTheGame("basic", "basic-world-01", 0, "x", "levelID");
    EXPECT_EQ(Keys(gift), (std::vector<std::string>{"mode", "world", "level", "levelID"}));
}

// Without a level manager (a tool, a test) the place is empty and level 0.
TEST(AnalyticsPlaceTest, WithoutALevelManagerThePlaceIsEmpty) {
    const auto now = tessel::WhereInTheGameNow();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(std::get<std::string>(now[0].second), "basic");
    EXPECT_EQ(std::get<std::string>(now[1].second), "");
    EXPECT_EQ(std::get<int32_t>(now[2].second), 0);
    EXPECT_EQ(std::get<std::string>(now[3].second), "");
}

}  // namespace
