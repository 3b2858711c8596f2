/*
 * Level texts are fed to the file reader, the level checker and the command line tool, and the
 * tests ask that all of them agree on what can be played. Broken levels are built as JSON strings,
 * written into a temporary folder that lasts for one test, then read back through LevelFile::Read
 * and through GenCommand::Run with --check and --rate. Generated levels go the other way: the tool
 * prints them, and each printed line is parsed and checked again. GenCommand::Run takes its output
 * and error streams as arguments, so both can be examined as strings beside the exit code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GenCommand.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/LevelProperties.h"
#include "platform/desktop/DesktopFileSystem.h"

namespace fs = std::filesystem;
using tessel::GenCommand;

namespace {

// One tile on a one-cell board: the smallest sound level; the cases below break it.
constexpr const char* SOUND =
    R"({"id":"x","board":{"width":1,"height":1,"cells":[0]},"pieces":[)"
    R"({"color":0,"location":"0,0","rotation":0,"fake":false,"offsets":["0,0"]}]})";

// Both arguments are pasted in as raw JSON: the board as a whole object, the pieces as the inside
// of an array, so two pieces need their own comma between them.
std::string SoundnessLevel(const std::string& board, const std::string& pieces) {
    return R"({"id":"x","board":)" + board + R"(,"pieces":[)" + pieces + "]}";
}
// The location is given bare, as 0,0, and gets its quotes here; the offsets must arrive already
// quoted, since they are a list such as "0,0","1,0". The piece is always a real one; a decoy has
// to be written out by hand.
std::string SoundnessPiece(const std::string& location, const std::string& offsets,
                           int rotation = 0) {
    return R"({"color":0,"location":")" + location + R"(","rotation":)" + std::to_string(rotation) +
           R"(,"fake":false,"offsets":[)" + offsets + "]}";
}

class LevelSoundness : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "tessel-soundness-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // GoogleTest calls this even when SetUp failed, in which case m_dir is still an empty path.
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Binary mode keeps the byte count exact, which
        // the size limit test relies on.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path m_dir;
    platform::DesktopFileSystem files;
};

// What the game can play, told the same way to the checker and to the play screen: every
// case names its fault.
TEST_F(LevelSoundness, LevelsTheGameCannotPlayAreRefusedWithTheirReason) {
    // Only the first of the ten cells is playable, and one single-tile piece covers it, so the
    // width is what breaks this level.
    const std::string wide10 = R"({"width":10,"height":1,"cells":[0,-1,-1,-1,-1,-1,-1,-1,-1,-1]})";
    const struct {
        std::string name, text;
        // A part of the expected message, searched for among all faults, so a level may report
        // others beside it.
        const char* fault;
    } CASES[] = {
        {"empty.json", "{}", "The level has no board"},
        {"id-only.json", R"({"id":"x"})", "The level has no pieces"},
        {"config.json", R"({"ads": {"banners": {"minimumLevel": 3}}})", "no board"},
        {"no-pieces.json", SoundnessLevel(R"({"width":1,"height":1,"cells":[0]})", ""),
         "no pieces"},
        {"no-playable.json",
         SoundnessLevel(R"({"width":2,"height":1,"cells":[-1,-2]})",
                        SoundnessPiece("0,0", R"("0,0")")),
         "The board has no playable cell"},
        {"too-wide.json", SoundnessLevel(wide10, SoundnessPiece("0,0", R"("0,0")")),
         "The board is 10 x 1 cells, larger than the 9 x 9 the game shows"},
        {"off-palette.json",
         SoundnessLevel(R"({"width":1,"height":1,"cells":[0]})",
                        SoundnessPiece("17,0", R"("0,0")")),
         "Piece 0 lies outside the 17 x 7 palette"},
        {"below-palette.json",
         SoundnessLevel(R"({"width":1,"height":1,"cells":[0]})", SoundnessPiece("0,7", R"("0,0")")),
         "outside the 17 x 7 palette"},
        {"overlap.json",
         SoundnessLevel(
             R"({"width":2,"height":1,"cells":[0,1]})",
             SoundnessPiece("3,3", R"("0,0")") + "," + SoundnessPiece("3,3", R"("0,0")")),
         "Piece 1 overlaps piece 0 on the palette"},
        {"uncovered.json",
         SoundnessLevel(R"({"width":2,"height":1,"cells":[0,0]})",
                        SoundnessPiece("0,0", R"("0,0")")),
         "is not the shape of its 2 cells"},
        {"decoy-first.json",
         SoundnessLevel(
             R"({"width":1,"height":1,"cells":[1]})",
             R"({"color":0,"location":"5,5","rotation":0,"fake":true,"offsets":["0,0"]},)" +
                 SoundnessPiece("0,0", R"("0,0")")),
         "comes after a decoy"},
        {"far-off.json",
         SoundnessLevel(R"({"width":1,"height":1,"cells":[0]})",
                        SoundnessPiece("0,0", R"("2147483647,-2147483648")")),
         "Piece 0"},
    };
    for (const auto& c : CASES) {
        const std::string path = Write(c.name, c.text);
        const tessel::LevelFile::Result result = tessel::LevelFile::Read(files, path);
        // Even a bare {} counts as an unsound level here, not as an unreadable file or as
        // something that is no level.
        EXPECT_EQ(result.verdict, tessel::LevelFile::Verdict::UNSOUND) << c.name;
        std::string all;
        for (const std::string& fault : result.faults)
            all += fault + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ":\n" << all;

        std::ostringstream out, err;
        EXPECT_EQ(GenCommand::Run({"--check", path}, out, err, files), GenCommand::EXIT_FAILED)
            << c.name;
        // The check writes its faults to standard output, because they are its result; rating
        // below keeps that stream empty and explains itself on standard error.
        EXPECT_NE(out.str().find(c.fault), std::string::npos) << out.str();

        // Rating refuses the same files, with the same reason, and rates nothing.
        std::ostringstream rated, why;
        EXPECT_EQ(GenCommand::Run({"--rate", path}, rated, why, files), GenCommand::EXIT_FAILED)
            << c.name;
        EXPECT_EQ(rated.str(), "") << c.name;
        EXPECT_NE(why.str().find(c.fault), std::string::npos) << why.str();
    }
    // The counterpart to the cases above: a checker that refused everything would pass them all
    // but fail here.
    const tessel::LevelFile::Result sound =
        tessel::LevelFile::Read(files, Write("sound.json", SOUND));
    EXPECT_EQ(sound.verdict, tessel::LevelFile::Verdict::SOUND);
    EXPECT_TRUE(sound.faults.empty());
}

// Only a regular file of at most 4 MB is read, so a pipe or a device neither blocks nor floods.
TEST_F(LevelSoundness, OnlyRegularFilesOfAtMostFourMegabytesAreRead) {
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test;
    // the reader has to look at the file type first.
    const std::string fifo = (m_dir / "pipe.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // JSON allows leading spaces, so the text would still parse as the sound level and size is the
    // only ground for refusal.
    const std::string big =
        Write("big.json", std::string(tessel::LevelFile::MAX_BYTES + 1, ' ') + SOUND);
    // The brackets balance and come to 400,000 bytes, well under the size limit, so the text gets
    // as far as the nesting limit. That is why its verdict is NOT_A_LEVEL while the others are
    // UNREADABLE.
    const std::string deep =
        Write("deep.json", std::string(200000, '[') + std::string(200000, ']'));
    const struct {
        std::string path;
        tessel::LevelFile::Verdict verdict;
        const char* reason;
    } CASES[] = {
        {fifo, tessel::LevelFile::Verdict::UNREADABLE, "is not a regular file"},
        {"/dev/zero", tessel::LevelFile::Verdict::UNREADABLE, "is not a regular file"},
        {m_dir.string(), tessel::LevelFile::Verdict::UNREADABLE, "is a folder"},
        {(m_dir / "missing.json").string(), tessel::LevelFile::Verdict::UNREADABLE,
         "there is no file"},
        {big, tessel::LevelFile::Verdict::UNREADABLE, "is larger than 4194304 bytes"},
        {deep, tessel::LevelFile::Verdict::NOT_A_LEVEL, "nests deeper than 512 levels"},
    };
    for (const auto& c : CASES) {
        const tessel::LevelFile::Result result = tessel::LevelFile::Read(files, c.path);
        EXPECT_EQ(result.verdict, c.verdict) << c.path;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos)
            << c.path << ": " << result.reason;
    }
}

TEST(LevelNeedsTurns, OnlyPiecesThatMustTurnMakeARotationLevel) {
    // A two-cell piece lying across on the palette, standing upright on the board: sound only
    // when turned.
    int turns = 0;
    // Tries the turns in order and stops at the first sound one. By the turning rule in the puzzle
    // model tests, one step moves a lower-right neighbour to the upper right and a second moves it
    // straight up, so 2 is the first that should stand upright.
    for (int r = 1; r <= 5 && !turns; ++r) {
        const auto across = tessel::LevelProperties::TryParse(SoundnessLevel(
            R"({"width":1,"height":2,"cells":[0,0]})", SoundnessPiece("2,2", R"("0,0","1,0")", r)));
        ASSERT_TRUE(across);
        if (!tessel::LevelCheck::Faults(*across).empty()) continue;
        turns = r;
        EXPECT_TRUE(tessel::LevelCheck::NeedsTurns(*across));
    }
    // Without this, a loop in which every turn was unsound would pass without once asking
    // NeedsTurns.
    EXPECT_GT(turns, 0) << "some turn stands the piece upright";
    // The same board with a piece that already stands upright and has rotation 0: sound as shown,
    // so no turning is needed.
    const auto same = tessel::LevelProperties::TryParse(SoundnessLevel(
        R"({"width":1,"height":2,"cells":[0,0]})", SoundnessPiece("2,2", R"("0,0","0,1")")));
    ASSERT_TRUE(same);
    EXPECT_TRUE(tessel::LevelCheck::Faults(*same).empty());
    EXPECT_FALSE(tessel::LevelCheck::NeedsTurns(*same));
}

// The generator never prints a level its checker refuses: on every grid up to 15 x 15, in both
// modes, each printed line passes the check, and a board too large for the game is said so on
// standard error with status 1, seed by seed, as a failed one would be.
TEST(GeneratedLevels, EveryPrintedLevelPassesTheCheck) {
    platform::DesktopFileSystem files;
    int printed = 0, refused = 0;
    for (const char* mode : {"basic", "rotation"}) {
        for (const auto& [width, height] : {std::pair{"9", "7"}, std::pair{"15", "15"},
                                            std::pair{"12", "9"}, std::pair{"9", "12"}}) {
            std::ostringstream out, err;
            const int code = GenCommand::Run({"--mode", mode, "--count", "500", "--seed", "1",
                                              "--width", width, "--height", height},
                                             out, err, files);
            std::istringstream lines(out.str());
            int here = 0;
            for (std::string line; std::getline(lines, line); ++here) {
                const auto level = tessel::LevelProperties::TryParse(line);
                ASSERT_TRUE(level) << line;
                const auto faults = tessel::LevelCheck::Faults(*level);
                // A fatal check, and its message is built only on failure, so front() is never
                // called on an empty list.
                ASSERT_TRUE(faults.empty())
                    << mode << " " << width << "x" << height << ": " << faults.front() << "\n"
                    << line;
            }
            printed += here;
            const std::string e = err.str();
            int tooLarge = 0;
            // Counts the refusals by their wording; searching again from at + 1 steps past the
            // match just found.
            for (size_t at = e.find("cannot be played"); at != std::string::npos;
                 at = e.find("cannot be played", at + 1))
                ++tooLarge;
            refused += tooLarge;
            // One missing line out of the 500 asked for is enough to turn the status into a
            // failure, though the other levels are still printed.
            EXPECT_EQ(code, here == 500 ? GenCommand::EXIT_OK : GenCommand::EXIT_FAILED);
            // Only the largest grid must produce refusals; for the other sizes they are counted
            // but not required.
            if (std::string(width) == "15") {
                EXPECT_GT(tooLarge, 0) << mode;
                EXPECT_NE(e.find("larger than the 9 x 9 the game shows"), std::string::npos);
            }
        }
    }
    // Two modes times four grids times 500 seeds is 4,000 attempts, so more than half must be
    // printed. This keeps the test from passing on empty output.
    EXPECT_GT(printed, 2000);
    EXPECT_GT(refused, 0);
}

// One identifier whose board is too large: nothing on standard output, the reason on standard
// error, status 1; the identifier still makes the same level as before (only its printing is
// refused).
TEST(GeneratedLevels, AnIdentifierForABoardTooLargeIsRefused) {
    platform::DesktopFileSystem files;
    // A 15 x 15 grid whose level is 11 x 4 cells.
    const std::string id = "0200000001ff5245261125";
    std::ostringstream out, err;
    EXPECT_EQ(GenCommand::Run({id}, out, err, files), GenCommand::EXIT_FAILED);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("The board is 11 x 4 cells, larger than the 9 x 9 the game shows"),
              std::string::npos)
        << err.str();
    // The generator is unchanged: the same identifier still makes that level, only it is not
    // printed.
    std::ostringstream again, againErr;
    // Fresh streams keep the two runs apart, so equal error texts mean the second run was refused
    // for the same reason and board size.
    GenCommand::Run({id}, again, againErr, files);
    EXPECT_EQ(againErr.str(), err.str());
}

}  // namespace
