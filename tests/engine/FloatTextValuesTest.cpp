/*
 * Feeds tables of numbers and texts to Shortest, FixedDigits and ParseFloat and compares the
 * results with constants written beside them. A parsing row checks three things together: how far
 * the text was read, the error, and the value left in the output. Cases that the tables' == and <
 * comparisons cannot express, negative zero and NaN, are checked on their own after the loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/FloatText.h"

// Floating-point text with the values written out: the same answers from the library's
// to_chars/from_chars (desktop) and from the fallback (web build, where these tests run too).

namespace {

// With single set, value is narrowed to float before the call, so a third gives 33333334 instead
// of sixteen 3s. The point stands after the first digit: 25 with exponent 0 is 2.5.
struct ShortestCase {
    double value;
    bool single;
    const char* digits;
    int exponent;
};

TEST(FloatTextValues, ShortestDigits) {
    // 9007199254740993.0 is 2^53 + 1, which no double can hold; the literal is already
    // 9007199254740992 when it reaches the call.
    const ShortestCase cases[] = {
        {0.1, false, "1", -1},
        {0.1, true, "1", -1},
        {1.0 / 3.0, false, "3333333333333333", -1},
        {1.0 / 3.0, true, "33333334", -1},
        {1e23, false, "1", 23},
        {5e-324, false, "5", -324},
        {1.7976931348623157e308, false, "17976931348623157", 308},
        {9007199254740993.0, false, "9007199254740992", 15},
        {0.3, true, "3", -1},
        {16777216.0, true, "16777216", 7},
        {-2.5, false, "25", 0},
        {0.0, false, "0", 0},
        // Beside powers of two.
        {std::ldexp(1.0, -1022), false, "22250738585072014", -308},
        {static_cast<double>(std::ldexp(1.0f, -126)), true, "11754944", -38},
        {static_cast<double>(std::numeric_limits<float>::max()), true, "34028235", 38},
    };
    for (const auto& c : cases) {
        const engine::ShortestDecimal d =
            c.single ? engine::Shortest(static_cast<float>(c.value)) : engine::Shortest(c.value);
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
        EXPECT_EQ(d.negative, c.value < 0) << c.value;
    }
    // -0.0 < 0 is false, so the loop's sign check would expect the wrong answer for this value.
    EXPECT_TRUE(engine::Shortest(-0.0).negative);
}

TEST(FloatTextValues, FixedDigits) {
    EXPECT_EQ(engine::FixedDigits(0.125, 2), "0.12");  // exactly a half: to even
    EXPECT_EQ(engine::FixedDigits(0.1, 20), "0.10000000000000000555");
    // The digits come without the minus sign, and the half goes to the even 2.
    EXPECT_EQ(engine::FixedDigits(-2.5, 0), "2");
    EXPECT_EQ(engine::FixedDigits(1e21, 1), "1000000000000000000000.0");
}

// consumed counts the characters up to result.ptr: the whole number when it is out of range (5 for
// 1e400), none when the text is invalid. A value of 42 means the output was left untouched.
struct ParseCase {
    const char* text;
    size_t consumed;
    std::errc error;
    double value;  // when parsed
};

TEST(FloatTextValues, Parsing) {
    const double INF = std::numeric_limits<double>::infinity();
    const ParseCase cases[] = {
        {"1.5", 3, std::errc(), 1.5},
        {"-0.25e2x", 7, std::errc(), -25.0},
        {"1e", 1, std::errc(), 1.0},
        {".5", 2, std::errc(), 0.5},
        {"0x10", 1, std::errc(), 0.0},
        {"Infinity", 8, std::errc(), INF},
        {"-inf", 4, std::errc(), -INF},
        {"1e400", 5, std::errc::result_out_of_range, 42.0},
        {"1e-400", 6, std::errc::result_out_of_range, 42.0},
        {"4.9e-324", 8, std::errc(), 4.9406564584124654e-324},
        {"+1", 0, std::errc::invalid_argument, 42.0},
        {" 1", 0, std::errc::invalid_argument, 42.0},
        {"", 0, std::errc::invalid_argument, 42.0},
        {".", 0, std::errc::invalid_argument, 42.0},
    };
    for (const auto& c : cases) {
        double value = 42.0;
        const std::string text = c.text;
        const auto result = engine::ParseFloat(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(static_cast<size_t>(result.ptr - text.data()), c.consumed)
            << '"' << c.text << '"';
        EXPECT_EQ(result.ec, c.error) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    float single = 0;
    const std::string text = "3.4028236e38";  // just past the largest float
    // As a double this number is ordinary, so the range has to be judged by the output's type.
    EXPECT_EQ(engine::ParseFloat(text.data(), text.data() + text.size(), single).ec,
              std::errc::result_out_of_range);
    const std::string nan = "nan(1)";
    double d = 0;
    // The bracketed part belongs to the NaN, so all six characters are consumed.
    EXPECT_EQ(engine::ParseFloat(nan.data(), nan.data() + nan.size(), d).ptr, nan.data() + 6);
    EXPECT_TRUE(std::isnan(d));
}

}  // namespace
