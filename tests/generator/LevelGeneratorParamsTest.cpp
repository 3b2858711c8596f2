/*
 * Pins down the text form of the generator's parameters: two digits of version, eight hexadecimal
 * digits of seed, then one hexadecimal digit for each of twelve fields, 22 in all. The first test
 * writes identifiers from changed starting values, the second reads them back, and the third feeds
 * in malformed text and checks that the target object stays as it was. Writing limits chances to
 * 1.0 while reading accepts larger digits, so a text read and written again may differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "generator/LevelGeneratorParams.h"

using tessel::LevelGeneratorParams;

namespace {

TEST(LevelIdentifier, WritesEveryFieldAtItsPlace) {
    struct Case {
        const char* what;
        std::function<void(LevelGeneratorParams&)> change;
        const char* expected;
    };
    // Each row differs from the starting text in the digits its change touches. After 02 and
    // 00000001 come width 9, height 7, symmetries 5 and 2, piece counts 4 and 5, sizes 2 and 6,
    // turned pieces 1 and 1, decoy chance 2 and locked cells 5.
    const Case cases[] = {
        {"starting values", [](LevelGeneratorParams&) {}, "0200000001975245261125"},
        {"seed -1", [](LevelGeneratorParams& p) { p.SetSeed(-1); }, "02ffffffff975245261125"},
        {"largest seed", [](LevelGeneratorParams& p) { p.SetSeed(2147483646); },
         "027ffffffe975245261125"},
        {"width 20 clamps", [](LevelGeneratorParams& p) { p.SetWidth(20); },
         "0200000001f75245261125"},
        {"width -3 clamps", [](LevelGeneratorParams& p) { p.SetWidth(-3); },
         "0200000001075245261125"},
        {"0.25 rounds to even", [](LevelGeneratorParams& p) { p.SetHorizontalSymmetry(0.25f); },
         "0200000001972245261125"},
        {"0.75 rounds to even", [](LevelGeneratorParams& p) { p.SetVerticalSymmetry(0.75f); },
         "0200000001975845261125"},
        {"chances clamp",
         [](LevelGeneratorParams& p) {
             // Chances are stored in tenths, so 3.0 is held to 1.0 and written as a, and -1.0 is
             // held to 0.
             p.SetFakePiece(3.0f);
             p.SetLockedCells(-1.0f);
         },
         "02000000019752452611a0"},
        {"counts clamp",
         [](LevelGeneratorParams& p) {
             // Counts stop at 0 and 15: 16 becomes f, 15 is f already, -1 becomes 0 and 12 is
             // written as c.
             p.SetPieceCountMin(16);
             p.SetPieceCountMax(15);
             p.SetPieceSizeMin(-1);
             p.SetRotatedPiecesMax(12);
         },
         "02000000019752ff061c25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(1);
        c.change(params);
        EXPECT_EQ(params.Serialize(), c.expected);
        EXPECT_EQ(params.Serialize().size(), LevelGeneratorParams::ID_LENGTH);
    }
    // A default-constructed object is not the same as Defaults(): its fields are zero, yet the
    // version digits are still written.
    EXPECT_EQ(LevelGeneratorParams().Serialize(), "0200000000000000000000") << "all zero";
    EXPECT_EQ(LevelGeneratorParams().version(), 2);
}

TEST(LevelIdentifier, ReadsBackWhatItWrote) {
    LevelGeneratorParams params;
    ASSERT_TRUE(params.Deserialize("02ffffffff975245261125"));
    EXPECT_EQ(params.GetSeed(), -1);
    EXPECT_EQ(params.GetWidth(), 9);
    EXPECT_EQ(params.GetHeight(), 7);
    EXPECT_EQ(params.GetHorizontalSymmetry(), 0.5f);
    EXPECT_EQ(params.GetVerticalSymmetry(), 0.2f);
    EXPECT_EQ(params.GetPieceCountMin(), 4);
    EXPECT_EQ(params.GetPieceCountMax(), 5);
    EXPECT_EQ(params.GetPieceSizeMin(), 2);
    EXPECT_EQ(params.GetPieceSizeMax(), 6);
    EXPECT_EQ(params.GetRotatedPiecesMin(), 1);
    EXPECT_EQ(params.GetRotatedPiecesMax(), 1);
    EXPECT_EQ(params.GetFakePiece(), 0.2f);
    EXPECT_EQ(params.GetLockedCells(), 0.5f);
    LevelGeneratorParams expected = LevelGeneratorParams::Defaults(-1);
    EXPECT_EQ(params, expected);

    // Upper case reads the same and writes back in lower case; text after 22 digits is ignored.
    LevelGeneratorParams upper;
    ASSERT_TRUE(upper.Deserialize("027FFFFFFEF7B245261125"));
    EXPECT_EQ(upper.GetSeed(), 2147483646);
    EXPECT_EQ(upper.GetWidth(), 15);
    EXPECT_FLOAT_EQ(upper.GetHorizontalSymmetry(), 1.1f) << "digits past a are chances above 1";
    // The digit b was read as 1.1 but is written as a, because writing limits chances to 1.0.
    EXPECT_EQ(upper.Serialize(), "027ffffffef7a245261125");
    LevelGeneratorParams longer;
    ASSERT_TRUE(longer.Deserialize("0200000001975245261125x"));
    EXPECT_EQ(longer, LevelGeneratorParams::Defaults(1));
}

TEST(LevelIdentifier, RefusesMalformedTextWithoutChangingAnything) {
    const char* refused[] = {
        "",                        // empty
        "0300000001975245261125",  // another version
        "020000000197524526112",   // one digit short
        "02",                      //
        "0200000001975245261g25",  // not a digit at the end
        "02000000 1975245261125",  // a blank
        "-200000001975245261125",  //
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        LevelGeneratorParams params = LevelGeneratorParams::Defaults(77);
        EXPECT_FALSE(params.Deserialize(text));
        EXPECT_EQ(params, LevelGeneratorParams::Defaults(77));
        EXPECT_FALSE(LevelGeneratorParams::IsWellFormed(text));
        // The length test comes first so that text[1] is not read on the empty string. Just the
        // row with version 03 passes both tests, so the warning is expected for that one.
        if (std::string(text).size() >= 22 && text[1] == '3') {
            EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING,
                                     "Unsupported level generator params version"));
        }
    }
    EXPECT_TRUE(LevelGeneratorParams::IsWellFormed("0200000001975245261125"));
}

}  // namespace
