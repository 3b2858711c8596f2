/*
 * Feeds FrameStep invented clock readings and checks the time each frame gets and the wait until
 * the next, so no test has to sleep.
 */
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "engine/Time.h"
#include "platform/common/FrameStep.h"
#include "platform/headless/Headless.h"

namespace {

using platform::FrameStep;

struct FrameStepTest : testing::Test {
    platform::Headless headless{{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("framestep")}};
    // The cap is static, and 0 removes it; a leftover 50 would reach the next test.
    void TearDown() override { engine::Time::SetTargetFrameRate(0); }
};

TEST_F(FrameStepTest, RealTimeStepsByTheTimeBetweenCallsCappedAfterAStall) {
    FrameStep step(headless.GetEngine(), false, 1.0f / 60);
    const struct {
        double now;
        float delta;
    } CALLS[] = {
        {100.0, 1.0f / 60},  // the first frame has nothing to measure against
        {100.02, 0.02f},
        {103.0, FrameStep::MAX_FRAME_TIME},  // a tab that was in the background
        {102.0, 0.0f},                       // a clock that went back takes no time
    };
    // Order matters, as each reading is measured against the one before: 100.02 gives 0.02, while
    // 103.0 comes 2.98 seconds later and is capped.
    for (const auto& c : CALLS) {
        ASSERT_TRUE(step.Run(c.now));
        EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), c.delta, 1e-5) << c.now;
    }
}

TEST_F(FrameStepTest, SimulatedTimeIgnoresTheClockAndFollowsTheFrameRateCap) {
    float seen = 0;
    FrameStep step(headless.GetEngine(), true, 1.0f / 30, [&](float d) { seen = d; });
    ASSERT_TRUE(step.Run(5.0));
    EXPECT_FLOAT_EQ(seen, 1.0f / 30);
    // The cap replaces the 1/30 given above, and the 895 second jump is ignored.
    engine::Time::SetTargetFrameRate(20);
    ASSERT_TRUE(step.Run(900.0));
    EXPECT_FLOAT_EQ(seen, 1.0f / 20);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 20);
    EXPECT_EQ(step.SecondsUntilDue(900.0), 0.0);  // simulated frames are always due
}

TEST_F(FrameStepTest, TheCapSaysHowLongToWait) {
    FrameStep step(headless.GetEngine(), false, 1.0f / 60);
    EXPECT_EQ(step.SecondsUntilDue(10.0), 0.0);
    ASSERT_TRUE(step.Run(10.0));
    EXPECT_EQ(step.SecondsUntilDue(10.001), 0.0);  // no cap
    engine::Time::SetTargetFrameRate(50);
    // The last frame ran at 10.0 and 50 a second makes the next due at 10.02, leaving 0.015.
    EXPECT_NEAR(step.SecondsUntilDue(10.005), 0.015, 1e-9);
    EXPECT_EQ(step.SecondsUntilDue(10.5), 0.0);
}

}  // namespace
