/*
 * Treats level generation as a function from parameters to a level: equal parameters must give an
 * equal level and the same attempt count, whatever the engine-wide random state or the clock is
 * doing. Parameters that no board can satisfy show a call running out of attempts or time. Where a
 * test needs a level that took several attempts, it looks through seeds from 0 upwards and fails
 * if it finds none. Recorded levels from a data file pin the exact output, and the last test
 * covers the statistics' label text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorStats.h"
#include "progress/LevelManager.h"

using engine::Random;
using tessel::LevelGenerator;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;
using tessel::LevelManager;
using tessel::LevelProperties;
using tessel::PieceProperties;

namespace {

class LevelGeneratorTest : public ::testing::Test {
protected:
    // The random state is shared by the whole process, so seeds set here, such as 77, would
    // otherwise carry over into whichever test runs next.
    void TearDown() override { Random::InitState(0); }
};

LevelGeneratorParams Impossible() {
    // At least 12 tiles for 9 cells.
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(3);
    params.SetWidth(3);
    params.SetHeight(3);
    // The maxima keep their defaults of 5 pieces and 6 tiles, so both ranges stay well formed (4
    // to 5, 3 to 6) and it is the lack of cells that makes every attempt fail.
    params.SetPieceCountMin(4);
    params.SetPieceSizeMin(3);
    return params;
}

TEST_F(LevelGeneratorTest, SameIdentifierSameLevelAndTheGameDrawsAsIfNothingHappened) {
    Random::InitState(77);
    // Taken from a separate generator with the same seed, so working out the expected number draws
    // nothing from the shared state.
    const int32_t expectedNext = engine::RandomGenerator(77).Range(0, 1000000);

    LevelGenerator generator;
    const LevelGeneratorParams params = LevelGeneratorParams::Defaults(1234);
    LevelGeneratorStats stats;
    const auto first = generator.Generate(params, stats);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->GetId(), params.Serialize());
    EXPECT_GE(stats.iterations, 1);
    // A new generator, so the equality cannot come from something the first one remembered.
    const auto second = LevelGenerator().Generate(params, stats);
    EXPECT_EQ(first, second);
    // Still the first draw after seed 77, which holds only if both calls put the shared state
    // back.
    EXPECT_EQ(Random::Range(0, 1000000), expectedNext);

    // A failed call puts the random state back too.
    Random::InitState(78);
    const auto before = Random::GetState();
    EXPECT_FALSE(generator.Generate(Impossible(), stats).has_value());
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(LevelGeneratorTest, AnIdentifierIsBoundByAttemptsOnlyAndASearchAlsoByTime) {
    LevelGenerator generator;
    LevelGeneratorStats stats;
    EXPECT_FALSE(generator.Generate(Impossible(), stats).has_value());
    EXPECT_EQ(stats.iterations, LevelGenerator::MAX_ITERATIONS);

    // A clock that moves one second per reading, as on a very slow machine: a level made from
    // an identifier still gets every attempt, so it is the same level there as anywhere.
    double now = 0.0;
    // The post-increment returns the old value, so the first reading is 0.
    generator.SetTimeSource([&now] { return now++; });
    EXPECT_FALSE(generator.Generate(Impossible(), stats).has_value());
    EXPECT_EQ(stats.iterations, LevelGenerator::MAX_ITERATIONS);
    bool slowOnes = false;
    for (int32_t seed = 0; seed < 400 && !slowOnes; ++seed) {
        const LevelGeneratorParams params = LevelGeneratorParams::Defaults(seed);
        LevelGeneratorStats fast;
        const auto level = LevelGenerator().Generate(params, fast);
        // Four attempts is the smallest useful number: a 3 s limit under this clock would stop
        // after the third, so a match at four or more shows that time played no part.
        if (!level || fast.iterations < 4) continue;
        LevelGeneratorStats slow;
        EXPECT_EQ(generator.Generate(params, slow), level) << "seed " << seed;
        EXPECT_EQ(slow.iterations, fast.iterations);
        slowOnes = true;
    }
    EXPECT_TRUE(slowOnes) << "no seed needed four attempts";

    // The workbench's search with a fresh seed gives up once 3 s have passed: the check
    // after the third attempt sees 3 s.
    now = 0.0;
    EXPECT_FALSE(generator.Generate(Impossible(), stats, LevelGenerator::Budget::ATTEMPTS_OR_TIME)
                     .has_value());
    EXPECT_EQ(stats.iterations, 3);
    // The readings are 0 at the start, 1, 2 and 3 after the attempts, and 4 at the end: 4 - 0 = 4
    // s.
    EXPECT_FLOAT_EQ(stats.duration, 4000.0f) << "milliseconds from start to end";

    // Success on the first attempt: one attempt.
    for (int32_t seed = 0;; ++seed) {
        // The loop has no end condition of its own; this assertion stops it after seeds 0 to 49.
        ASSERT_LT(seed, 50);
        LevelGeneratorStats one;
        if (LevelGenerator().Generate(LevelGeneratorParams::Defaults(seed), one) &&
            one.iterations == 1)
            break;
    }
}

TEST_F(LevelGeneratorTest, LaterAttemptsContinueTheRandomSequence) {
    // A level that needed several attempts is the same however often it is made, and differs
    // from the first attempt's would-be level: attempts are not re-seeded.
    LevelGenerator generator;
    for (int32_t seed = 0; seed < 400; ++seed) {
        const LevelGeneratorParams params = LevelGeneratorParams::Defaults(seed);
        LevelGeneratorStats stats;
        const auto level = generator.Generate(params, stats);
        // One or two attempts would say little about how attempts follow each other, so the first
        // seed with three or more is used and the test returns there.
        if (!level || stats.iterations < 3) continue;
        LevelGeneratorStats again;
        EXPECT_EQ(generator.Generate(params, again), level);
        EXPECT_EQ(again.iterations, stats.iterations);
        return;
    }
    FAIL() << "no seed needed three attempts";
}

TEST_F(LevelGeneratorTest, ConstraintsCountRealPiecesAndSizeEveryPiece) {
    // A straight column of tiles, for example (0,0), (0,1), (0,2) for three. The cases vary the
    // tile count and the fake flag, not the shape.
    auto piece = [](int tiles, bool fake) {
        std::vector<engine::Vector2Int> offsets;
        for (int i = 0; i < tiles; ++i)
            offsets.push_back({0, i});
        return PieceProperties(0, {0, 0}, 0, fake, offsets);
    };
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);  // 4-5 pieces of 2-6
    struct Case {
        const char* what;
        std::vector<PieceProperties> pieces;
        int countMin;
        bool met;
    };
    // The first case meets every limit and the failing ones break one each: three real pieces are
    // under 4, a decoy of 7 tiles is over 6, a piece of 1 is under 2, and six pieces are over 5.
    const Case cases[] = {
        {"four in range",
         {piece(2, false), piece(6, false), piece(3, false), piece(4, false)},
         4,
         true},
        {"three real and a decoy",
         {piece(2, false), piece(6, false), piece(3, false), piece(4, true)},
         4,
         false},
        {"decoy too large",
         {piece(2, false), piece(6, false), piece(3, false), piece(4, false), piece(7, true)},
         4,
         false},
        {"one too small",
         {piece(1, false), piece(6, false), piece(3, false), piece(4, false)},
         4,
         false},
        {"six pieces", std::vector<PieceProperties>(6, piece(3, false)), 4, false},
        {"no pieces, some wanted", {}, 4, false},
        {"no pieces, none wanted", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parameters are shared by all cases, so the minimum is set again each time; the last
        // case lowers it to 0 while the maximum stays 5.
        params.SetPieceCountMin(c.countMin);
        const LevelProperties level("id", tessel::BoardProperties(), c.pieces);
        EXPECT_EQ(LevelGenerator::ConstraintsMet(level, params), c.met);
    }
    // The pointer form answers false when either argument is null.
    EXPECT_FALSE(LevelGenerator::ConstraintsMet(nullptr, &params));
    const LevelProperties level;
    EXPECT_FALSE(LevelGenerator::ConstraintsMet(&level, nullptr));
}

TEST_F(LevelGeneratorTest, IdentifiersNoLevelCanMeetEndEveryAttempt) {
    // Typed identifiers can ask for what no board can give; each attempt ends, the call ends.
    const char* ids[] = {
        "0200000001975200261125",  // no pieces
        "0200000001975245621125",  // sizes 6 to 2
        "0200000001975254261125",  // counts 5 to 4
        "0200000001005245261125",  // a grid of no cells
        "02000000010f5245261125",  // no columns
    };
    LevelGenerator generator;
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        LevelGeneratorParams params;
        // These identifiers are well formed and must parse, so the failure that follows comes from
        // generating and not from reading them.
        ASSERT_TRUE(params.Deserialize(id));
        LevelGeneratorStats stats;
        EXPECT_FALSE(generator.Generate(params, stats).has_value());
        EXPECT_EQ(stats.iterations, LevelGenerator::MAX_ITERATIONS);
    }
}

// Levels made from fixed identifiers stay exactly what they were: the content pipeline
// rebuilds shipped levels from their identifiers.
TEST_F(LevelGeneratorTest, FixedIdentifiersKeepTheirLevels) {
    std::ifstream in(TESSEL_TEST_DATA_DIR "/levels/generated.txt");
    ASSERT_TRUE(in) << "missing generated.txt";
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string mode, id, expected;
        fields >> mode >> id;
        // Each row is a mode, an identifier and the level's text. Skipping the white space first
        // lets the rest of the row, inner spaces included, become the expected text.
        std::getline(fields >> std::ws, expected);
        SCOPED_TRACE(mode + " " + id);
        LevelGeneratorParams params;
        ASSERT_TRUE(params.Deserialize(id));
        params.SetMode(*tessel::TryParseMode(mode));
        LevelGeneratorStats stats;
        const auto level = LevelGenerator().Generate(params, stats);
        // A row can also record that an identifier gives no level, by the word null. The level's
        // text has to be on one line, as it is compared with a single row.
        EXPECT_EQ(level ? level->ToText(-1) : "null", expected);
        ++count;
    }
    // Without a minimum, a file holding nothing but comments would pass.
    EXPECT_GE(count, 6);
}

TEST(LevelGeneratorStatsTest, LabelsAreTheFieldNamesInSentenceCase) {
    struct Case {
        const char* name;
        const char* label;
    };
    // The labels follow from raising the first letter, then splitting before a capital that comes
    // after a small letter. In xYzW the Y follows the raised X and stays, while W follows z and
    // becomes " w".
    const Case cases[] = {{"boadrHeight", "Boadr height"},
                          {"rotatedPieceCount", "Rotated piece count"},
                          {"duration", "Duration"},
                          {"aBC", "ABC"},
                          {"xYzW", "XYz w"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelGeneratorStats::ToSentenceCase(c.name), c.label) << c.name;

    LevelGeneratorStats stats;
    stats.duration = 1.5f;
    stats.iterations = 3;
    stats.horizontalSymmetry = true;
    const auto lines = stats.Lines();
    // Fatal, because the checks below index up to 14. They also pin the order of the lines, not
    // just their text.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Duration", "1.5"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"Iterations", "3"}));
    EXPECT_EQ(lines[4].first, "Playble cell count");
    EXPECT_EQ(lines[8], (std::pair<std::string, std::string>{"Horizontal symmetry", "True"}));
    EXPECT_EQ(lines[9], (std::pair<std::string, std::string>{"Vertical symmetry", "False"}));
    EXPECT_EQ(lines[14].first, "Rotated piece count");
}

}  // namespace
