/*
 * Checks the game's text formatter, which fills numbered placeholders with optional alignment and
 * number specifiers. Format takes the arguments directly and FormatList takes them as a vector;
 * the tables run through one or the other and compare exact text. Malformed formats, missing
 * arguments and fractions given to integer specifiers must throw FormatError with a message that
 * helps to find the mistake. The output must also be the same whatever locale the machine uses.
 */
#include <gtest/gtest.h>

#include <locale>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "util/Format.h"

using tessel::Format;
using tessel::FormatArg;
using tessel::FormatError;
using tessel::FormatList;

namespace {

// One row of the table. The C++ type of each argument is part of the test, since width in
// hexadecimal and the digits of a float depend on it.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Precision in D and x is a minimum that pads but never cuts, and a minus sign is not counted: -5
// with D2 becomes -05. Without a specifier, the switch to exponent form depends on the type: a
// double changes at 1e15, and the float 1e7 is written as 1E+07, while 16777216 keeps its eight
// digits.
TEST(Format, FillsPlaceholdersWithEverySpecifierTheGameUses) {
    // Rounding works on the exact binary value, so 0.125 is a true half and goes up to 0.13.
    // Rounding may also add a digit, as 9.96 becomes 10.0. In alignments a positive width pads on
    // the left and a negative one on the right.
    const Case cases[] = {
        {"{0} of {1}", {3, 10}, "3 of 10"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"Level {0:D2}", {7}, "Level 07"},
        {"{0:D2}", {123}, "123"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:D4}", {int64_t{42}}, "0042"},
        {"{0:x2}{1:x2}{2:x2}", {uint8_t{255}, uint8_t{8}, uint8_t{0}}, "ff0800"},
        {"{0:x1}", {10}, "a"},
        {"{0:x1}", {0}, "0"},
        {"{0:x8}", {0x1234abcd}, "1234abcd"},
        {"{0:X8}", {0x1234abcd}, "1234ABCD"},
        {"{0:x8}", {-1}, "ffffffff"},
        {"{0:x}", {int64_t{-1}}, "ffffffffffffffff"},
        {"{0:x2}", {uint64_t{0xfedcba9876543210ull}}, "fedcba9876543210"},
        // Negative values in hexadecimal are the two's complement of their own width.
        {"{0:x}", {int16_t{-1}}, "ffff"},
        {"{0:X2}", {int8_t{-2}}, "FE"},
        {"{0:x}", {std::numeric_limits<int32_t>::min()}, "80000000"},
        {"{0:x}", {std::numeric_limits<int64_t>::min()}, "8000000000000000"},
        {"{0:D}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:n0}", {-1234}, "-1,234"},
        {"{0:n0}", {999}, "999"},
        {"{0:n0}", {0}, "0"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:n0}", {2.5}, "3"},  // halves away from zero
        {"{0:n0}", {-2.5}, "-3"},
        {"{0:n0}", {-0.4}, "0"},      // no "-0"
        {"{0:F2}", {1.005}, "1.00"},  // 1.005 is 1.00499999... in binary
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F1}", {9.96f}, "10.0"},
        {"{0:0}", {12}, "12"},
        {"{0:0}", {12.5f}, "13"},
        {"{0:0}", {0.2}, "0"},
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.0#}", {2.0}, "2.0"},
        {"{0:0.0#}", {2.125}, "2.13"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:00}", {7}, "07"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {-2.0f}, "-2"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1e-5}, "1E-05"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        {"{0}", {true}, "True"},
        {"{0:D2}", {"text"}, "text"},  // strings ignore the specifier
        {"{0}", {'c'}, "c"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0,4}|{1,-4}|", {7, "ab"}, "   7|ab  |"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        {"no placeholders", {}, "no placeholders"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        // All rows share one check, so the trace names the format that failed.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatList(c.format, c.args), c.expected);
    }
}

TEST(Format, VariadicFormMatchesListForm) {
    EXPECT_EQ(Format("{0}-{1:D2}-{2}-{3}", std::string("s"), 3u, 2.5f, false), "s-03-2.5-False");
    // A null C string is written as empty text and does not throw.
    const char* null = nullptr;
    EXPECT_EQ(Format("[{0}]", null), "[]");
}

TEST(Format, RejectsMalformedFormatsWithAClearMessage) {
    struct Bad {
        const char* format;
        const char* fragment;
    };
    // Only a fragment of each message is compared, so the wording around it can change without
    // breaking the test.
    const Bad bad[] = {
        {"{0", "unclosed '{'"},
        {"a }", "unmatched '}'"},
        {"{}", "no argument number"},
        {"{x}", "no argument number"},
        {"{-1}", "no argument number"},
        {"{0,}", "malformed alignment"},
        {"{0:D2", "unclosed '{'"},
        {"{0:Q}", "Unknown format specifier 'Q'"},
        {"{0:D123}", "Unknown format specifier"},
        {"{0:0,}", "Unsupported format specifier"},
        // An alignment that would need a megabyte of blanks, and one whose size has no
        // positive counterpart.
        {"{0,1000000}", "aligned wider than 999999"},
        {"{0,-2147483648}", "aligned wider than"},
        {"{0,99999999999}", "malformed alignment"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.format);
        try {
            // One argument is passed throughout, so {0} can be filled and the error has to come
            // from the format itself.
            Format(b.format, 1);
            // Unlike FAIL, this does not leave the test, so the remaining rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(b.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(Format, WideAlignmentsAndLongPatternsStayExact) {
    // 999999 is the widest alignment accepted, in either direction; one more is rejected in the
    // test above.
    EXPECT_EQ(Format("{0,999999}", 1).size(), 999999u);
    EXPECT_EQ(Format("{0,-999999}", 1).size(), 999999u);
    // A pattern may ask for more decimals than a double has digits; they are written as zeros.
    const std::string decimals(600, '0');
    EXPECT_EQ(Format("{0:0." + decimals + "}", 1.5), "1.5" + std::string(599, '0'));
    // 1e308 has 309 digits before the point, and the minus sign makes 310. The optional decimals
    // add nothing because they are zero.
    EXPECT_EQ(Format("{0:0.##}", -1e308).size(), 310u);
}

TEST(Format, MissingArgumentNamesTheIndexAndTheCount) {
    try {
        Format("{0} and {2}", 1, 2);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        // The message quotes the whole format and counts the arguments given, so the text at fault
        // can be found from the log alone.
        EXPECT_STREQ(e.what(),
                     "Format \"{0} and {2}\" uses argument {2} but 2 arguments were given");
    }
    EXPECT_THROW(Format("{0}"), FormatError);
}

TEST(Format, IntegerSpecifiersRejectFractions) {
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    // The value 2.0 is whole, yet it is rejected: the argument's type decides, not its value.
    EXPECT_THROW(Format("{0:x2}", 2.0f), FormatError);
}

// Decimal comma and dot grouping, as many players' machines have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Each character of this string is a group size, so it holds the byte 3 and not the digit '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(Format, OutputIgnoresTheMachineLocale) {
    // Neither the C++ global locale nor (where one is installed) the C library's may leak into
    // the game's text.
    const std::locale savedLocale =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Passing null only asks for the current locale. The returned text may be overwritten by the
    // next setlocale call, so it is copied before the change.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // If neither locale is installed, setlocale returns null and changes nothing; the C++ locale
    // set above still puts the formatter to the test.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(Format("{0} {1:N2} {2:0.0}", 1.5, 1234.5, 0.25f), "1.5 1,234.50 0.3");
    // Both locales belong to the whole process, so they are put back for the tests that run after
    // this one.
    std::setlocale(LC_ALL, saved.c_str());
    std::locale::global(savedLocale);
}

}  // namespace
