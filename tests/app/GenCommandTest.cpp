/*
 * Tests the level generator's command line, from reading options to printing, rating and checking
 * levels. RunGen calls GenCommand::Run in-process with string streams, so the exit code, the
 * output and the messages can be compared separately. START_ID ties many of the tests together:
 * the same identifier is built from options, turned into a level and fed back to the check. The
 * GenCommandCheck fixture adds a temporary folder for level files, and its last test runs the
 * built program through the shell.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GenCommand.h"
#include "data/JSONNode.h"
#include "engine/Json.h"
#include "generator/LevelGenerator.h"
#include "level/LevelProperties.h"
#include "platform/desktop/DesktopFileSystem.h"

using tessel::GenCommand;
using tessel::LevelGeneratorParams;
using tessel::LevelProperties;

namespace {

// The identifier that --seed 1 gives with the other parameters left at their defaults. After the
// leading "02" come eight hex digits of seed, here 00000001, and then one digit for each
// parameter, starting with width 9 and height 7.
constexpr const char* START_ID = "0200000001975245261125";

struct Result {
    int code;
    std::string out;
    std::string err;
};

// New streams for each call keep one run's text out of the next. Files are read from the real
// disk, so paths in the arguments must exist unless the test wants a failure.
Result RunGen(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    platform::DesktopFileSystem files;
    const int code = GenCommand::Run(args, out, err, files);
    return {code, out.str(), err.str()};
}

// getline yields no extra empty line after a final newline, so "a\nb\n" gives two lines and the
// size equals the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(GenCommand, WrongCommandLinesPrintTheUsageAndNothingElse) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The identifiers fail in turn for being too short, for starting with "03", for digits that
    // are not hex, and for one character too many. 2147483648 is one above the largest signed
    // 32-bit number. "nan" needs its own row because it compares false with both ends of a range,
    // so a plain "below 0 or above 1" test would let it through. --mode by itself does not count
    // as a parameter option, so it asks for no level.
    const Case cases[] = {
        {{}, "nothing to do"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"0200000001975245261"}, "is not a level identifier"},
        {{"0300000001975245261125"}, "is not a level identifier"},
        {{"02000000019752452611zz"}, "is not a level identifier"},
        {{"0200000001975245261125a"}, "is not a level identifier"},
        {{START_ID, "0200000002975245261125"}, "one identifier at a time"},
        {{"--seed"}, "--seed needs a value"},
        // Twice is a slip: which one was meant?
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--mode", "basic", "--mode", "rotation", START_ID}, "--mode is given twice"},
        {{"--check", "a.json", "--check", "b.json"}, "--check is given twice"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--seed", "2147483648"}, "--seed takes a whole number"},
        {{"--width", "16"}, "--width takes a whole number from 0 to 15"},
        {{"--mode", "hard", "--seed", "1"}, "--mode takes basic"},
        {{"--pieces", "5-4"}, "--pieces: 5 is above 4"},
        {{"--sizes", "3"}, "--sizes takes MIN-MAX"},
        {{"--rotated", "-1-2"}, "--rotated takes MIN-MAX"},
        {{"--hsym", "1.5"}, "--hsym takes a chance from 0 to 1"},
        {{"--fake", "nan"}, "--fake takes a chance"},
        {{START_ID, "--seed", "2"}, "not both"},
        {{"--count", "2", START_ID}, "--count goes with parameter options"},
        {{"--count", "0", "--seed", "1"}, "--count takes a whole number from 1"},
        {{"--mode", "rotation"}, "give an identifier or parameter options"},
        {{"--check"}, "--check needs at least one level file"},
        {{"--check", "a.json", "--seed", "1"}, "--check takes level files only"},
    };
    for (const Case& c : cases) {
        // The whole line is joined to name the case, since the first row has no arguments and
        // args[0] would not exist.
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const Result r = RunGen(c.args);
        EXPECT_EQ(r.code, GenCommand::EXIT_USAGE);
        // Standard output stays empty on a wrong line, so a level file made by redirecting it
        // never receives the usage text.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: tessel-gen"), std::string::npos);
    }
    const Result help = RunGen({"--help"});
    EXPECT_EQ(help.code, GenCommand::EXIT_OK);
    EXPECT_NE(help.out.find("usage: tessel-gen"), std::string::npos);
}

TEST(GenCommand, HelpAndVersionAnswerWhateverElseIsGiven) {
    std::ostringstream out, err;
    platform::DesktopFileSystem files;
    // The version text is handed in by the caller, and the command puts its own name before it and
    // a newline after it.
    EXPECT_EQ(GenCommand::Run({"--version"}, out, err, files, "1.2.3 (abc)"), GenCommand::EXIT_OK);
    EXPECT_EQ(out.str(), "tessel-gen 1.2.3 (abc)\n");
    // "--check" without a file is refused on its own, yet --help beside it wins. Help goes to
    // standard output here, while the usage after a mistake goes to the error stream.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h", "--seed", "1"},
                                                 std::vector<std::string>{"--check", "--help"}}) {
        const Result r = RunGen(args);
        EXPECT_EQ(r.code, GenCommand::EXIT_OK);
        EXPECT_NE(r.out.find("usage: tessel-gen"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    // Still a wrong line when an option itself is wrong.
    EXPECT_EQ(RunGen({"--help", "--seed", "x"}).code, GenCommand::EXIT_USAGE);
}

TEST(GenCommand, ParameterOptionsBuildTheIdentifier) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // In "02fffffffff722231402a0" the seed -1 is ffffffff, then f is width 15 and 7 the default
    // height. Chances are kept in tenths: --hsym 0.25 gives 2, --vsym 0.75 gives 8 and --fake 1
    // gives a. The ranges 2-3, 1-4 and 0-2 follow the two symmetry digits as 23, 14 and 02. The
    // last row counts seeds up past the largest signed value, so 7fffffff is followed by 80000000
    // and 80000001, although 2147483648 could not be typed as a seed.
    const Case cases[] = {
        {{"--id-only", "--seed", "1"}, std::string(START_ID) + "\n"},
        {{"--id-only", "--width", "9"}, "0200000000975245261125\n"},
        {{"--id-only", "--seed=1", "--width=9"}, std::string(START_ID) + "\n"},
        {{"--id-only", "--seed", "-1", "--width", "15", "--hsym", "0.25", "--pieces", "2-3",
          "--sizes", "1-4", "--rotated", "0-2", "--fake", "1", "--locked", "0"},
         "02fffffffff722231402a0\n"},
        {{"--id-only", "--count", "3", "--seed", "2147483647", "--vsym", "0.75"},
         "027fffffff975845261125\n0280000000975845261125\n0280000001975845261125\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const Result r = RunGen(c.args);
        EXPECT_EQ(r.code, GenCommand::EXIT_OK) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(GenCommand, PrintsTheLevelOfAnIdentifierAsALevelFile) {
    const Result r = RunGen({START_ID});
    ASSERT_EQ(r.code, GenCommand::EXIT_OK) << r.err;
    EXPECT_EQ(r.err, "");
    const auto level = LevelProperties::TryParse(r.out);
    ASSERT_TRUE(level.has_value());
    LevelGeneratorParams params;
    ASSERT_TRUE(params.Deserialize(START_ID));
    tessel::LevelGeneratorStats stats;
    // The expected level comes straight from the generator with the same parameters, which shows
    // that the command passes them on unchanged.
    const auto expected = tessel::LevelGenerator().Generate(params, stats);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(*level, *expected);
    // Comparing the text as well catches differences in layout that parsing would hide.
    EXPECT_EQ(r.out, expected->ToText() + "\n") << "the text a saved level file holds";

    // The same parameters given as options make the same level.
    EXPECT_EQ(RunGen({"--seed", "1"}).out, r.out);
    // Rotation mode turns pieces.
    const Result rotation = RunGen({"--mode", "rotation", START_ID});
    ASSERT_EQ(rotation.code, GenCommand::EXIT_OK);
    // One turned piece is enough, as rotation mode need not turn them all.
    bool turned = false;
    const auto turnedLevel = LevelProperties::TryParse(rotation.out);
    ASSERT_TRUE(turnedLevel.has_value());
    for (const auto& piece : turnedLevel->GetPieces())
        turned = turned || piece.GetRotation() != 0;
    EXPECT_TRUE(turned);
}

TEST(GenCommand, RateGivesOneJsonLinePerFileAndNamesUnreadableOnes) {
    const std::string level = TESSEL_RESOURCES_DIR "/JSON/Levels/Rotation/World02/Level05.json";
    const Result basic = RunGen({"--rate", level});
    ASSERT_EQ(basic.code, GenCommand::EXIT_OK) << basic.err;
    // The missing file turns the exit code into a failure, but the readable one must still get its
    // line. The option after the file names shows that the list of files ends at the next option.
    const Result turned = RunGen({"--rate", level, "missing.json", "--mode", "rotation"});
    EXPECT_EQ(turned.code, GenCommand::EXIT_FAILED);
    EXPECT_NE(turned.err.find("missing.json: not a level file"), std::string::npos);
    const auto lines = Lines(turned.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto line = engine::Json::parse(lines[0]);
    std::vector<std::string> keys;
    for (const auto& item : line.items())
        keys.push_back(item.key());
    // The keys are compared in printed order. This relies on engine::Json keeping the order of the
    // text, as a type that sorts its keys would put "capped" first.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"file", "solutions", "capped", "nodes", "difficulty"}));
    EXPECT_EQ(line["file"], level);
    EXPECT_GE(line["solutions"].get<int>(), 1);
    // Turning pieces can only add ways and effort.
    const auto plain = engine::Json::parse(Lines(basic.out).at(0));
    EXPECT_GE(line["nodes"].get<int>(), plain["nodes"].get<int>());
    EXPECT_EQ(RunGen({"--rate"}).code, GenCommand::EXIT_USAGE);
    EXPECT_EQ(RunGen({"--rate", level, "--seed", "3"}).code, GenCommand::EXIT_USAGE);
}

// After "--" everything is an identifier, never an option.
TEST(GenCommand, AfterTwoDashesEveryArgumentIsAnIdentifier) {
    const Result plain = RunGen({START_ID});
    const Result dashed = RunGen({"--mode", "basic", "--", START_ID});
    ASSERT_EQ(dashed.code, GenCommand::EXIT_OK) << dashed.err;
    EXPECT_EQ(dashed.out, plain.out);
    // --help is now an identifier, and a malformed one. Only standard output is searched for the
    // usage, because a refused identifier prints it on the error stream.
    const Result help = RunGen({"--", "--help"});
    EXPECT_NE(help.code, GenCommand::EXIT_OK);
    EXPECT_EQ(help.out.find("usage"), std::string::npos) << "taken for the option";
}

TEST(GenCommand, CountPrintsOneLineALevelAndStatsGoToTheErrorStream) {
    const Result r = RunGen({"--count", "3", "--seed", "40", "--stats"});
    ASSERT_EQ(r.code, GenCommand::EXIT_OK);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto level = LevelProperties::TryParse(lines[static_cast<size_t>(i)]);
        ASSERT_TRUE(level.has_value());
        // The levels use consecutive seeds from the one given, here 40, 41 and 42, with the
        // default parameters.
        EXPECT_EQ(level->GetId(), LevelGeneratorParams::Defaults(40 + i).Serialize());
    }
    const auto stats = Lines(r.err);
    // The generation figures, then the level's rating.
    ASSERT_EQ(stats.size(), 3u * 18u);
    const char* labels[] = {"Duration: ",          "Iterations: ",         "Board width: ",
                            "Boadr height: ",      "Playble cell count: ", "Dilation seed index: ",
                            "Island count: ",      "Locked tile count: ",  "Horizontal symmetry: ",
                            "Vertical symmetry: ", "Piece count: ",        "Piece size min: ",
                            "Piece size max: ",    "Fake piece count: ",   "Rotated piece count: ",
                            "Solutions: ",         "Search nodes: ",       "Difficulty: "};
    for (size_t i = 0; i < stats.size(); ++i)
        EXPECT_EQ(stats[i].rfind(labels[i % 18], 0), 0u) << stats[i];
    EXPECT_TRUE(stats[8].ends_with("True") || stats[8].ends_with("False")) << stats[8];
}

TEST(GenCommand, ParametersNoLevelCanMeetFailWithExitOne) {
    // 3 x 3 cells cannot hold four pieces of three tiles.
    const Result r = RunGen({"--width", "3", "--height", "3", "--pieces", "4-4", "--sizes", "3-3"});
    EXPECT_EQ(r.code, GenCommand::EXIT_FAILED);
    EXPECT_EQ(r.out, "");
    // The message names the identifier built from the options. After the zero seed, 33 is the
    // width and height, 52 the default symmetry chances, 44 the piece count and 33 the piece
    // sizes.
    EXPECT_NE(r.err.find("no level could be made from 0200000000335244331125 in 100 attempts"),
              std::string::npos)
        << r.err;
}

// The mode reads the same as in the game: case does not matter.
TEST(GenCommand, TheModeIsReadWhateverItsCase) {
    // The lower-case output is the yardstick, because a mode that was accepted but then ignored
    // would still exit with EXIT_OK.
    const Result lower = RunGen({"--mode", "rotation", START_ID});
    for (const char* mode : {"Rotation", "ROTATION", "rOtAtIoN"}) {
        const Result r = RunGen({"--mode", mode, START_ID});
        EXPECT_EQ(r.code, GenCommand::EXIT_OK) << mode << r.err;
        EXPECT_EQ(r.out, lower.out) << mode;
    }
}

// Gives each test a folder of its own. The process number and the fixture's address are part of
// its name, so test programs running side by side do not write into or delete each other's files.
class GenCommandCheck : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("tessel-gen-check-" + std::to_string(::getpid()) + "-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // Returns the full path, ready to be used as an argument. The stream is closed before the
    // return, so a command run next sees the complete file.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = (m_dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(GenCommandCheck, ReportsEveryFileAndFailsWhenOneFails) {
    // Made in rotation mode, so the check has to accept turned pieces too.
    const std::string good = Write("good.json", RunGen({"--mode", "rotation", START_ID}).out);
    LevelProperties level = *LevelProperties::TryParse(RunGen({START_ID}).out);
    // Give a cell of piece 0 to piece 1: neither shape matches its cells any more.
    for (int c = 0; c < level.GetBoard().GetWidth(); ++c) {
        // A cell holds the index of the piece that covers it. The search stays in row 0, so it
        // needs a level whose piece 0 reaches that row, which ties this test to START_ID. Without
        // such a cell the level would be left unchanged and pass the check.
        if (level.GetBoard().GetCell(c, 0) == 0) {
            level.GetBoard().SetCell(c, 0, 1);
            break;
        }
    }
    const std::string bad = Write("bad.json", level.ToText());
    const std::string broken = Write("broken.json", "{\"id\": ");
    const std::string missing = (m_dir / "missing.json").string();

    const Result one = RunGen({"--check", good});
    EXPECT_EQ(one.code, GenCommand::EXIT_OK);
    EXPECT_EQ(one.out, good + ": ok\n");

    const Result all = RunGen({"--check", good, bad, broken, missing});
    EXPECT_EQ(all.code, GenCommand::EXIT_FAILED);
    const auto lines = Lines(all.out);
    // At least four and not exactly four, as one bad file may report several problems on lines of
    // their own.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), good + ": ok");
    EXPECT_NE(all.out.find(bad + ": Piece 0, turned by 0, is not the shape"), std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find(broken + ": not a level file"), std::string::npos);
    // A missing file and a file that does not parse get different reasons. Both are part of the
    // report on standard output, unlike with --rate, which names unreadable files on the error
    // stream.
    EXPECT_NE(all.out.find(missing + ": cannot be read: there is no file"), std::string::npos);
}

// The built program, as designers run it.
TEST_F(GenCommandCheck, TheProgramPrintsALevelItsCheckAccepts) {
    const std::string gen = TESSEL_BINARY_DIR "/tessel-gen";
    const std::string idFile = (m_dir / "id.txt").string();
    const std::string levelFile = (m_dir / "level.json").string();
    // The paths are in single quotes so that the shell keeps one with spaces together. The step is
    // an ASSERT because the next ones read the file it makes.
    ASSERT_EQ(std::system(("'" + gen + "' --id-only --seed 1 > '" + idFile + "'").c_str()), 0);
    std::ifstream idIn(idFile);
    std::string id;
    std::getline(idIn, id);
    EXPECT_EQ(id, START_ID);
    ASSERT_EQ(std::system(("'" + gen + "' " + id + " > '" + levelFile + "'").c_str()), 0);
    EXPECT_EQ(std::system(("'" + gen + "' --check '" + levelFile + "' > /dev/null").c_str()), 0);
    // std::system returns a wait status and not the exit code. Comparing it with 0 works for
    // success, but any other code has to be unpacked with WIFEXITED and WEXITSTATUS.
    const int status = std::system(("'" + gen + "' --nonsense 2> /dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == GenCommand::EXIT_USAGE);
}

}  // namespace
