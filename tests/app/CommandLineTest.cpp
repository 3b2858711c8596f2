/*
 * Checks how the game's command line is read, at two levels. Most tests call CommandLine::Parse
 * in-process through the Parse helper, where a refusal is an empty optional plus a reason that is
 * matched by a fragment of its text. The others start the real game through testsupport::RunGame
 * and look at its exit status and one captured stream. In those runs 0 means success, 2 a refused
 * option or level file, and 1 a run that was accepted but could not do its job. Tests that need a
 * data folder take one from FreshDataDir.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"
#include "TestFolders.h"
#include "app/CommandLine.h"

namespace {

using app::CommandLine;

// The arguments come without a program name, so an empty list is a command line with no options.
// The reason is gathered in a local string, which lets tests that don't care about it leave
// errorOut out. When given, errorOut is overwritten on success too.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (errorOut) *errorOut = error;
    return cl;
}

TEST(CommandLineTest, OptionsTakeValuesSeparatelyOrAfterAnEqualsSign) {
    // Mixes both spellings in one call, so reading a value from the next argument must not swallow
    // the option after it.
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
    // An empty command line is valid. The frame count stays unset instead of becoming 0, which
    // keeps "no limit given" apart from a number.
    EXPECT_FALSE(Parse({})->frames.has_value());
    EXPECT_FALSE(Parse({})->plainProfile);
    const auto sized = Parse({"--size", "1170x2532"});
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 1170);
    EXPECT_EQ(sized->height, 2532);
    // A width of 0 stands for no --size given.
    EXPECT_EQ(Parse({})->width, 0);
}

TEST(CommandLineTest, StrangeArgumentsAreRejectedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // "-3" must be read as the value of --frames and then refused, not taken for another option,
    // and "12x" shows that trailing characters are not dropped. "--plain" must not pass as a short
    // form of --plain-profile. For --size, "10x2532" and "1170x99999" are well formed but out of
    // range, and they get the same reason as a missing side.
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
        {{"--size", "1170"}, "width and a height"},
        {{"--size", "1170x"}, "width and a height"},
        {{"--size", "x2532"}, "width and a height"},
        {{"--size", "10x2532"}, "width and a height"},
        {{"--size", "1170x99999"}, "width and a height"},
        {{"--size", "-5x100"}, "width and a height"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpAndVersionAnswerWhateverElseIsGivenUnlessAnOptionIsWrong) {
    // --autosolve without --play-level is refused on its own, as is --scene together with
    // --gallery. Asking for help or the version lifts such checks between options.
    const auto help = Parse({"-h", "--autosolve"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    const auto version = Parse({"--scene", "Start", "--gallery", "--version"});
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
    std::string error;
    // A malformed value is still an error beside --help, so the lenient treatment covers
    // combinations but not the values themselves.
    EXPECT_FALSE(Parse({"--help", "--frames", "x"}, &error));
    EXPECT_NE(error.find("whole number"), std::string::npos) << error;
    std::string out;
    EXPECT_EQ(testsupport::RunGame("--version --headless", testsupport::Capture::OUT, &out), 0);
    // rfind with position 0 can match at the very start alone, which makes this a "begins with"
    // test that leaves the version text open.
    EXPECT_EQ(out.rfind("tessel ", 0), 0u) << out;
}

TEST(CommandLineTest, WorkbenchOpensTheWorkbenchScreenAndClashesWithAnotherScreen) {
    // --workbench has no field of its own here: it shows up as the screen name "workbench".
    const auto cl = Parse({"--workbench", "--headless"});
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->screen, "workbench");
    // Naming the same screen both ways is no clash, because the two options agree.
    EXPECT_TRUE(Parse({"--screen", "workbench", "--workbench"}));
    // Both orders are tried, since the clash must be found whichever option is read first.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--workbench", "--screen", "main"},
          std::vector<std::string>{"--screen", "main", "--workbench"}}) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error));
        EXPECT_NE(error.find("--workbench and --screen"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Parse({"--workbench=1"}, &error));
    EXPECT_NE(error.find("takes no value"), std::string::npos) << error;
}

// Captures the error stream, where reasons and the usage go. One call captures one stream, so
// RunGameForOutput below does the same for standard output.
int RunGame(const std::string& args, std::string* err) {
    return testsupport::RunGame(args, testsupport::Capture::ERR, err);
}

TEST(CommandLineTest, TheGameExitsWithStatusTwoAndTheUsageOnABadOption) {
    std::string err;
    EXPECT_EQ(RunGame("--frames abc", &err), 2);
    EXPECT_NE(err.find("usage: tessel"), std::string::npos);
}

TEST(CommandLineTest, AHeadlessRunOfSomeFramesNeedsNoDisplayAndExitsCleanly) {
    std::string err;
    EXPECT_EQ(
        RunGame("--headless --frames 100 --data-dir " + test_support::FreshDataDir("cli"), &err), 0)
        << err;
}

TEST(CommandLineTest, WithoutADisplayTheWindowedGameSaysSoInsteadOfRunningUnseen) {
    std::string err;
    // The command line itself is valid, so the status is 1 and not the 2 of a refused option.
    EXPECT_EQ(RunGame("--frames 3 --data-dir " + test_support::FreshDataDir("cli"), &err), 1);
    EXPECT_NE(err.find("no display found"), std::string::npos) << err;
}

TEST(CommandLineTest, PlayLevelTakesAModeAndTheBot) {
    // An absent --mode leaves the mode empty, and the order of the options makes no difference.
    // Modes are stored in lower case, so "BASIC" comes out as "basic" and later code can compare
    // them exactly.
    const struct {
        std::vector<std::string> args;
        const char* level;
        const char* mode;
        bool autosolve;
    } CASES[] = {
        {{"--play-level", "a.json"}, "a.json", "", false},
        {{"--play-level=b.json", "--mode", "rotation"}, "b.json", "rotation", false},
        {{"--mode=daily", "--play-level", "c.json", "--autosolve"}, "c.json", "daily", true},
        {{"--autosolve", "--headless", "--play-level", "d.json", "--mode", "basic"},
         "d.json",
         "basic",
         true},
        // The mode reads as in tessel-gen, whatever the case.
        {{"--play-level", "e.json", "--mode", "Rotation"}, "e.json", "rotation", false},
        {{"--play-level", "f.json", "--mode=BASIC"}, "f.json", "basic", false},
    };
    for (const auto& c : CASES) {
        const auto cl = Parse(c.args);
        ASSERT_TRUE(cl) << c.args[0];
        EXPECT_EQ(cl->playLevel, c.level);
        EXPECT_EQ(cl->mode, c.mode);
        EXPECT_EQ(cl->autosolve, c.autosolve);
    }
    // Repeats are counted per option, not per spelling: "--frames 3" with "--frames=4" is a
    // repeat, and so is --help with -h, even though help lifts other checks. "Hard" is reported as
    // 'hard' because the mode is lowered before it is looked up.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } BAD[] = {
        {{"--play-level"}, "needs a value"},
        {{"--play-level", "a.json", "--mode", "hard"}, "basic, premium, rotation or daily"},
        {{"--play-level", "a.json", "--mode", "Hard"}, "not 'hard'"},
        // Twice, or with an option it makes pointless.
        {{"--play-level", "a.json", "--play-level", "b.json"}, "--play-level is given twice"},
        {{"--headless", "--frames", "3", "--frames=4"}, "--frames is given twice"},
        {{"--help", "-h"}, "given twice"},
        {{"--play-level", "a.json", "--scene", "Gallery"}, "--scene would do nothing"},
        {{"--play-level", "a.json", "--gallery"}, "--gallery would do nothing"},
        {{"--scene", "Start", "--gallery"}, "give one of them"},
        {{"--play-level", "a.json", "--autosolve=yes"}, "takes no value"},
        {{"--autosolve"}, "--autosolve needs --play-level"},
        {{"--mode", "basic"}, "--mode needs --play-level"},
        // The bot picks its mode on the main screen, which offers basic and rotation.
        {{"--autoplay", "5", "--mode", "premium"}, "basic or rotation"},
        {{"--autoplay", "5", "--mode", "daily"}, "not 'daily'"},
        {{"--autoplay", "0"}, "at least 1"},
        {{"--autoplay", "5", "--screen", "main"}, "not with --play-level"},
    };
    for (const auto& c : BAD) {
        std::string error;
        // The last argument labels the case, as many of the rows start with the same --play-level.
        EXPECT_FALSE(Parse(c.args, &error)) << c.args.back();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheBotTakesTheModeItPlaysThrough) {
    // --mode is refused when it stands alone, but --autoplay gives it a purpose just as
    // --play-level does.
    const auto cl = Parse({"--autoplay", "60", "--mode", "Rotation", "--headless"});
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->autoplay, 60);
    EXPECT_EQ(cl->mode, "rotation");
    EXPECT_TRUE(Parse({"--autoplay=3"})->mode.empty()) << "without --mode, basic then rotation";
}

int RunGameForOutput(const std::string& args, std::string* out) {
    return testsupport::RunGame(args, testsupport::Capture::OUT, out);
}

TEST(CommandLineTest, APlayLevelThatCannotBePlayedIsRefusedWithStatusTwo) {
    const std::string dir = test_support::FreshDataDir("play-level");
    // The folder has to exist before the table below is built, because the write calls in it
    // create their files there.
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the path is returned.
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    };
    // The short level has two cells to fill and a single one-tile piece. The decoy level's one
    // piece would fit its cell but is fake, so it cannot count as filling it. Config.json is valid
    // JSON without being a level. The deep file is 200000 opening brackets, which must end in a
    // reason and not in exhausted recursion. /dev/zero has no end, so it has to be refused by its
    // file type before anything tries to read it whole.
    const struct {
        std::string file;
        const char* reason;
    } CASES[] = {
        {dir + "/missing.json", "cannot read the level file"},
        {dir, "is a folder, not a file"},
        {write("garbage.json", "{ not json"), "is not a level"},
        {write("short.json",
               R"({"id":"x","board":{"width":2,"height":1,"cells":[0,0]},"pieces":[)"
               R"({"color":0,"location":"0,0","rotation":0,"fake":false,"offsets":["0,0"]}]})"),
         "cannot be played"},
        {write("decoy.json",
               R"({"id":"x","board":{"width":1,"height":1,"cells":[0]},"pieces":[)"
               R"({"color":0,"location":"0,0","rotation":0,"fake":true,"offsets":["0,0"]}]})"),
         "cannot be played"},
        {write("wide.json",
               R"({"id":"x","board":{"width":10,"height":1,"cells":[0]},"pieces":[)"
               R"({"color":0,"location":"0,0","rotation":0,"fake":false,"offsets":["0,0"]}]})"),
         "larger than the 9 x 9 the game shows"},
        {write("empty.json", "{}"), "The level has no board"},
        {write("id.json", R"({"id":"x"})"), "The level has no pieces"},
        {TESSEL_RESOURCES_DIR "/JSON/Config.json", "The level has no board"},
        {write("locked.json",
               R"({"id":"x","board":{"width":1,"height":1,"cells":[-2]},"pieces":[)"
               R"({"color":0,"location":"0,0","rotation":0,"fake":false,"offsets":["0,0"]}]})"),
         "no playable cell"},
        {write("deep.json", std::string(200000, '[').c_str()), "nests deeper than"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const auto& c : CASES) {
        std::string err;
        EXPECT_EQ(RunGame("--headless --play-level " + c.file + " --data-dir " + dir, &err), 2)
            << c.file;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST(CommandLineTest, AutosolvePrintsTheLevelsFiguresAsOneJsonLine) {
    for (const char* run :
         {"TwoPieces.json --mode basic", "TwoPiecesTurned.json --mode rotation"}) {
        std::string out;
        EXPECT_EQ(
            RunGameForOutput("--headless --autosolve --data-dir " +
                                 test_support::FreshDataDir("play-level") +
                                 " --play-level " TESSEL_TEST_DATA_DIR "/play/" + std::string(run),
                             &out),
            0)
            << run;
        // Stops the test here on empty output, because calling back() on an empty string is
        // undefined.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), '\n');
        // parse throws on anything but white space after the first JSON value, so stray text on
        // standard output fails the test as well.
        const auto stats = nlohmann::json::parse(out);
        EXPECT_EQ(stats["moves"], 2);
        EXPECT_EQ(stats["resets"], 0);
        EXPECT_EQ(stats["hintsUsed"], 0);
        EXPECT_TRUE(stats["duration"].is_number());
    }
}

TEST(CommandLineTest, AutosolveThatDoesNotFinishExitsWithStatusOne) {
    std::string err;
    // Five frames are too few for the bot to place both pieces. The level is fine, so the status
    // is 1 and not the 2 of a refused level.
    EXPECT_EQ(RunGame("--headless --autosolve --frames 5 --data-dir " +
                          test_support::FreshDataDir("play-level") +
                          " --play-level " TESSEL_TEST_DATA_DIR "/play/TwoPieces.json",
                      &err),
              1);
    EXPECT_NE(err.find("did not solve the level"), std::string::npos) << err;
}

}  // namespace
