#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (errorOut) *errorOut = error;
    return cl;
}

TEST(CommandLineTest, OptionsTakeValuesSeparatelyOrAfterAnEqualsSign) {
    const auto cl = Parse({"--headless", "--frames", "100", "--data-dir=/tmp/x", "--resources",
                           "res", "--screenshot", "a.png", "--gallery", "--plain-profile"});
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 100);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->resourceDir, "res");
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_TRUE(cl->gallery);
    EXPECT_TRUE(cl->plainProfile);
    EXPECT_FALSE(Parse({})->frames.has_value());
    EXPECT_FALSE(Parse({})->plainProfile);
}

TEST(CommandLineTest, StrangeArgumentsAreRejectedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--frames", "abc"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--frames"}, "needs a value"},
        {{"--data-dir="}, "non-empty"},
        {{"--headless=yes"}, "takes no value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"level.json"}, "unknown option 'level.json'"},
        {{"--plain-profile=1"}, "takes no value"},
        {{"--plain"}, "unknown option '--plain'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Runs the real executable and gives its exit status and standard error.
int RunGame(const std::string& args, std::string* err) {
    // Always as on a machine without a display.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                            std::string(TESSEL_BINARY_DIR) + "/tessel " + args + " 2>&1 >/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        *err += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, TheGameExitsWithStatusTwoAndTheUsageOnABadOption) {
    std::string err;
    EXPECT_EQ(RunGame("--frames abc", &err), 2);
    EXPECT_NE(err.find("usage: tessel"), std::string::npos);
}

TEST(CommandLineTest, AHeadlessRunOfSomeFramesNeedsNoDisplayAndExitsCleanly) {
    std::string err;
    EXPECT_EQ(
        RunGame("--headless --frames 100 --data-dir " TESSEL_BINARY_DIR "/test-data/cli", &err), 0)
        << err;
}

TEST(CommandLineTest, WithoutADisplayTheWindowedGameSaysSoInsteadOfRunningUnseen) {
    std::string err;
    EXPECT_EQ(RunGame("--frames 3 --data-dir " TESSEL_BINARY_DIR "/test-data/cli", &err), 1);
    EXPECT_NE(err.find("no display found"), std::string::npos) << err;
}

}  // namespace
