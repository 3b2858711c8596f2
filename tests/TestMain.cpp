// The test binary's entry point: GoogleTest's own, plus one listener that puts every singleton
// back after each test, so no test sees what the one before it left behind, in any order.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Singletons.h"

namespace {

class FreshSingletons : public ::testing::EmptyTestEventListener {
    // Every engine a test starts draws the same sequence, as the bots do; a test of the
    // session's own entropy lifts this.
    void OnTestStart(const ::testing::TestInfo&) override { engine::Random::FixSessionSeed(0); }
    // After the test's fixture has gone (and with it any engine it made).
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Singletons::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSingletons);
    return RUN_ALL_TESTS();
}
