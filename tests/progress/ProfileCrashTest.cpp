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

// Starts the saver on the folder and waits for its "ready"; the child's id, or -1.
pid_t StartSaver(const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string exe = std::string(TESSEL_BINARY_DIR) + "/tessel-profile-saver";
        execl(exe.c_str(), exe.c_str(), dataDir.c_str(), TESSEL_RESOURCES_DIR,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (n <= 0 || std::string(buffer).rfind("ready", 0) != 0) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    return pid;
}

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
    tessel::Config::instance().Load("JSON/Config.json");
    engine::LogCapture log;
    tessel::Profile::instance().Load(true);
    EXPECT_FALSE(log.Contains(engine::LogLevel::WARNING, "Could not load profile"));
    EXPECT_EQ(tessel::Profile::instance().player().stars(), lastStars);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "profile.dat.bad"));
    tessel::Config::instance().Reset();
}

}  // namespace
