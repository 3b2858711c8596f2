/*
 * Checks the session seed from two sides: first in process, by parsing argument lists and reading
 * the optional seed that comes out, then from outside, by launching the game and reading what it
 * printed. Each launch asks for a fresh data folder, so that the seed, not something saved by an
 * earlier launch, decides whether two outputs agree. The log on the error stream tells the seed,
 * while the bot's report on the output stream shows its effect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestFolders.h"
#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using testsupport::Capture;
using testsupport::RunGame;

TEST(SessionSeed, SeedTakesAThirtyTwoBitNumberAndTheBotsStartFromZeroWithoutIt) {
    struct Case {
        std::vector<std::string> args;
        std::optional<uint32_t> seed;
    };
    // No value means the parser leaves the choice open, which is not the same as an explicit 0.
    // Both spellings, "--seed N" and "--seed=N", are covered, and 4294967295 is the largest value
    // a uint32_t holds.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--headless", "--frames", "3"}, std::nullopt},
        {{"--workbench"}, std::nullopt},
        {{"--seed", "0"}, 0u},
        {{"--seed=4294967295"}, 4294967295u},
        {{"--autoplay", "5"}, 0u},
        {{"--autoplay", "5", "--seed", "17"}, 17u},
        {{"--play-level", "x.json", "--autosolve"}, 0u},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto cl = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->SessionSeed(), c.seed) << (c.args.empty() ? "" : c.args.back());
    }
    // -1 and 4294967296 lie one step outside either end of the range, and 7x shows that a number
    // followed by other text is refused, not cut short.
    for (const char* bad : {"-1", "4294967296", "abc", "7x", ""}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--seed", bad}, error)) << bad;
        EXPECT_NE(error.find("--seed"), std::string::npos) << error;
    }
    EXPECT_NE(std::string(CommandLine::Usage()).find("--seed N"), std::string::npos);
}

// The seed a run's log tells; -1 when it tells none.
long long LoggedSeed(const std::string& args) {
    std::string err;
    EXPECT_EQ(RunGame(args + " --data-dir " + test_support::FreshDataDir("seed") +
                          " --resources " TESSEL_RESOURCES_DIR,
                      Capture::ERR, &err),
              0)
        << err;
    std::smatch match;
    if (!std::regex_search(err, match, std::regex("Random seed ([0-9]+)"))) return -1;
    // A long long holds the whole unsigned 32-bit range and still leaves -1 free to mean that no
    // seed was logged.
    return std::stoll(match[1]);
}

// Without --seed every session draws its own sequence; --seed repeats one.
TEST(SessionSeed, EachRunDrawsItsOwnSeedUnlessOneIsGiven) {
    const long long first = LoggedSeed("--headless --frames 2");
    const long long second = LoggedSeed("--headless --frames 2");
    // Without these two checks, one run that logged no seed would give -1 and pass as different
    // from the other.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second) << "two sessions drew the same seed";
    EXPECT_EQ(LoggedSeed("--headless --frames 2 --seed 123456"), 123456);
    EXPECT_EQ(LoggedSeed("--headless --frames 2 --seed 123456"), 123456);
}

// The bot's runs repeat: the same seed, the same levels, hints and gift packs, line for line.
TEST(SessionSeed, TheBotsRunIsTheSameForTheSameSeed) {
    const auto bot = [](const std::string& seed) {
        std::string out;
        EXPECT_EQ(RunGame("--headless --autoplay 6" + seed + " --data-dir " +
                              test_support::FreshDataDir("seed-bot") +
                              " --resources " TESSEL_RESOURCES_DIR,
                          Capture::OUT, &out),
                  0);
        return out;
    };
    const std::string unseeded = bot("");
    // Two runs that printed nothing would also compare equal, so there must be output first.
    EXPECT_FALSE(unseeded.empty());
    EXPECT_EQ(bot(""), unseeded);
    EXPECT_EQ(bot(" --seed 0"), unseeded) << "the bot starts from 0 without --seed";
    EXPECT_EQ(bot(" --seed 99"), bot(" --seed 99"));
}

}  // namespace
