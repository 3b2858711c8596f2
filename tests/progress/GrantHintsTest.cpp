#include <gtest/gtest.h>

#include <limits>

#include "progress/ProfilePlayer.h"

namespace {

// Every change of the player's hints goes through GrantHints: it neither wraps at the top nor
// goes below zero.
TEST(GrantHintsTest, HintsAreAddedAndTakenWithinTheirRange) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int before;
        int count;
        int after;
    };
    const Case cases[] = {
        {5, 1, 6},
        {0, 3, 3},
        {1, -1, 0},
        {0, -1, 0},
        {MAX, 1, MAX},
        {MAX - 1, 5, MAX},
        {3, std::numeric_limits<int>::min(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.count));
        tessel::ProfilePlayer player;
        player.SetHints(c.before);
        player.GrantHints(c.count);
        EXPECT_EQ(player.hints(), c.after);
    }
}

}  // namespace
