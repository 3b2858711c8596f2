#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Log.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace {

using profiletest::StartSaver;

// A process killed at any moment of a burst of saves leaves a profile that loads as it was at
// its last finished save: never torn, never reset.
TEST(ProfileCrashTest, KillingTheGameMidSaveNeverLeavesAProfileThatFailsToLoad) {
    profiletest::TempFolder folder("crash");
    std::mt19937 random(6);
    std::uniform_int_distribution<int> delayMicros(0, 20'000);
    int lastStars = 0;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = StartSaver(folder.str());
        ASSERT_GT(pid, 0) << "the saver did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto plain =
            profiletest::DecipherWithOpenSsl(profiletest::ReadText(folder.path() / "profile.dat"));
        ASSERT_TRUE(plain.has_value()) << "profile.dat no longer deciphers";
        const int stars = tessel::JSONNode::Parse(*plain)["player"]["stars"].AsInt();
        // The saver finished one save before saying "ready", so every run moves the profile on.
        EXPECT_GT(stars, lastStars) << "saved progress was lost";
        lastStars = stars;
    }
    EXPECT_GE(lastStars, 30) << "every run should have finished at least one save";

    // And the game itself reads it without a reset.
    platform::Headless headless({TESSEL_RESOURCES_DIR, folder.str()});
    tessel::Config::instance->Load("JSON/Config.json");
    engine::LogCapture log;
    tessel::Profile::instance->Load(true);
    EXPECT_FALSE(log.Contains(engine::LogLevel::WARNING, "Could not load profile"));
    EXPECT_EQ(tessel::Profile::instance->player().stars(), lastStars);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "profile.dat.bad"));
    tessel::Config::instance->Reset();
}

}  // namespace
