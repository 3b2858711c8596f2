#include <gtest/gtest.h>

#include "engine/Instance.h"
#include "screens/ScreenServices.h"
#include "ui/framework/ScreenManager.h"

namespace {

struct Gadget {
    int Value() const { return 7; }
    static inline engine::Instance<Gadget> instance{"Gadget"};
};

Gadget* MadeGadget() {
    static Gadget gadget;
    return &gadget;
}

// A subsystem that must run stops the game with its name, instead of a feature doing nothing.
TEST(InstanceDeathTest, ReachingASubsystemThatIsNotStartedStopsTheGameNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Gadget::instance.Reset();
    EXPECT_DEATH((void)Gadget::instance->Value(), "Gadget is not started");
    EXPECT_DEATH((void)(*Gadget::instance).Value(), "Gadget is not started");
    // The game's own managers say which one is missing the same way.
    ASSERT_FALSE(tessel::ScreenManager::instance);
    EXPECT_DEATH(tessel::ScreenManager::instance->Back(), "ScreenManager is not started");
    // So does the screens' door.
    EXPECT_DEATH(tessel::ScreenServices::ShowPopup("settings"), "PopupManager is not started");
}

// Where a subsystem is optional the caller asks first, and nothing stops.
TEST(InstanceTest, AnOptionalSubsystemIsAskedForWithoutStopping) {
    Gadget::instance.Reset();
    EXPECT_FALSE(Gadget::instance);
    const Gadget* plain = Gadget::instance;
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(Gadget::instance.get(), nullptr);

    Gadget running;
    Gadget::instance = &running;
    EXPECT_TRUE(Gadget::instance);
    EXPECT_EQ(Gadget::instance.get(), &running);
    EXPECT_EQ(Gadget::instance->Value(), 7);
    EXPECT_TRUE(Gadget::instance == &running);

    Gadget::instance = nullptr;
    EXPECT_FALSE(Gadget::instance);
}

// A subsystem made on first use (the profile, the configuration) is always there.
TEST(InstanceTest, ASubsystemMadeOnFirstUseIsAlwaysThere) {
    const engine::Instance<Gadget> made{"Made gadget", &MadeGadget};
    EXPECT_TRUE(made);
    EXPECT_EQ(made.get(), MadeGadget());
    EXPECT_EQ(made->Value(), 7);
}

}  // namespace
