/*
 * Compares the fallback's shortest digits, fixed digits and parsing with std::to_chars and
 * std::from_chars, taking the library's answer as the right one. Shortest results are first laid
 * out as scientific text, so that both sides compare as strings, while parsed numbers are compared
 * by their bytes. The samples come from seeded generators, so a failing value turns up again on
 * the next run. One test joins the two halves by feeding text made from the fallback's digits to
 * the fallback's parser.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/FloatText.h"

// The portable fallback (what the web build uses) held against the desktop library's own
// floating-point to_chars / from_chars.

namespace {

// Without a precision argument to_chars writes the fewest digits that read back as the same T. A
// float must therefore arrive as a float: widened to double, 0.1f would need far more digits than
// the single 1.
template <class T>
std::string LibraryShortest(T value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end comes from result.ptr. The longest doubles
    // take 24 characters, as in -2.2250738585072014e-308, which fits well into 64.
    return std::string(buffer, result.ptr);
}

// Follows the layout of to_chars: one digit, a point only if more digits follow, then a signed
// exponent of at least two digits. Digits 12345 with exponent -7 give 1.2345e-07; a lone 1 with
// exponent 23 gives 1e+23.
std::string AsScientific(const engine::ShortestDecimal& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

// Bits must be an unsigned type exactly as wide as T, because the memcpy below reads sizeof(T)
// bytes from it.
template <class T, class Bits>
std::vector<T> Samples(uint32_t seed) {
    // -T(0) is a true negative zero; T(-0) would convert the integer 0 and lose the sign.
    std::vector<T> values = {T(0),
                             -T(0),
                             T(1),
                             T(0.1),
                             T(0.3),
                             T(1) / T(3),
                             T(123456.789),
                             T(-2.5),
                             T(1e23),
                             T(1e-30),
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::lowest(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::epsilon()};
    // Powers of two: beside them the values that read back lie unevenly.
    for (int e = std::numeric_limits<T>::min_exponent - 20;
         e < std::numeric_limits<T>::max_exponent; e += 3)
        values.push_back(std::ldexp(T(1), e));
    std::mt19937_64 random(seed);
    while (values.size() < 20000) {
        // Random bit patterns reach all magnitudes, where a uniform range would crowd near its
        // upper end. For float the cast keeps the low 32 bits.
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs have no digits to compare, so they are dropped and drawn again.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(FloatText, FallbackShortestDigitsMatchTheLibraryForDoubles) {
    int mismatches = 0;
    for (const double value : Samples<double, uint64_t>(7)) {
        const std::string fallback = AsScientific(engine::fallback::Shortest(value));
        const std::string library = LibraryShortest(value);
        // The count rises only on a difference, and the first nine are printed; the total check
        // below reports the rest.
        if (fallback != library && ++mismatches < 10)
            ADD_FAILURE() << "fallback " << fallback << " library " << library;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, FallbackShortestDigitsMatchTheLibraryForFloats) {
    int mismatches = 0;
    // value has to stay a float here, or both sides would give the digits of the widened number.
    for (const float value : Samples<float, uint32_t>(11)) {
        const std::string fallback = AsScientific(engine::fallback::Shortest(value));
        const std::string library = LibraryShortest(value);
        if (fallback != library && ++mismatches < 10)
            ADD_FAILURE() << "fallback " << fallback << " library " << library;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, FallbackFixedDigitsAreExact) {
    for (const double value : {0.0, 0.5, 2.5, 1e-7, 0.1, 123.456, 1e22, 1.7976931348623157e308,
                               4.9406564584124654e-324}) {
        // With 24 and 40 decimals the stored binary value shows: 0.1 becomes
        // 0.100000000000000005551115. With none, 0.5 and 2.5 are exact halves.
        for (const int decimals : {0, 1, 3, 24, 40}) {
            // The largest double has 309 digits before the point; with the point and 40 decimals
            // that makes 350 characters.
            std::string library(400, '\0');
            const auto result = std::to_chars(library.data(), library.data() + library.size(),
                                              value, std::chars_format::fixed, decimals);
            library.resize(static_cast<size_t>(result.ptr - library.data()));
            EXPECT_EQ(engine::fallback::FixedDigits(value, decimals), library)
                << value << " with " << decimals;
        }
    }
}

template <class T>
void ExpectParsesLikeTheLibrary(const std::string& text) {
    // from_chars leaves its output alone on failure. Starting both at 42 makes the value check
    // below demand the same of the fallback.
    T fallback = T(42);
    T library = T(42);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto a = engine::fallback::ParseFloat(first, last, fallback);
    const auto b = std::from_chars(first, last, library);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << '"' << text << '"';
    // NaN payloads may differ, so only the kind and the sign are compared. Other values are
    // compared by bytes, which tells -0 from 0 where == would not.
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(fallback)) << '"' << text << '"';
        EXPECT_EQ(std::signbit(fallback), std::signbit(library)) << '"' << text << '"';
    } else {
        EXPECT_EQ(std::memcmp(&fallback, &library, sizeof(T)), 0)
            << '"' << text << "\" fallback " << fallback << " library " << library;
    }
}

TEST(FloatText, FallbackParsingMatchesTheLibrary) {
    const char* cases[] = {
        "0",
        "-0",
        "1",
        "-1.5",
        "3.14159",
        ".5",
        "5.",
        ".",
        "-",
        "",
        "+1",
        " 1",
        "1 ",
        "1e5",
        "1E+5",
        "1e-5",
        "1e",
        "1e+",
        "2.5e-3x",
        "0x1p3",
        "1.0.0",
        "inf",
        "-INF",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN(123)",
        "nan(",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "2.2250738585072011e-308",
        "3.4028236e38",
        "1.17549435e-38",
        "1e-45",
        "1e-50",
        "0.000000000000000000000000000000000000000000000001",
        "00012.50",
        "9007199254740993",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000",
        "0e999999",
        "abc",
        "e5"};
    // The same text can succeed in one type and fail in the other: 1e-50 is an ordinary double but
    // lies below the smallest float, about 1.4e-45.
    for (const char* text : cases) {
        ExpectParsesLikeTheLibrary<double>(text);
        ExpectParsesLikeTheLibrary<float>(text);
    }
}

TEST(FloatText, ShortestTextReadsBackThroughTheFallbackParser) {
    for (const double value : Samples<double, uint64_t>(3)) {
        const std::string text = AsScientific(engine::fallback::Shortest(value));
        double back = 0;
        engine::fallback::ParseFloat(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

TEST(FloatText, FallbackReadsTheSameInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it points to.
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, where the machine has one.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma here";
    double value = 0;
    const std::string text = "1.25";
    const auto result = engine::fallback::ParseFloat(text.data(), text.data() + text.size(), value);
    const std::string fixed = engine::fallback::FixedDigits(2.5, 2);
    const engine::ShortestDecimal shortest = engine::fallback::Shortest(0.1);
    // The locale belongs to the whole process, so it is put back before the checks run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(value, 1.25);
    EXPECT_EQ(result.ptr, text.data() + text.size());
    EXPECT_EQ(fixed, "2.50");
    EXPECT_EQ(shortest.digits, "1");
    EXPECT_EQ(shortest.exponent, -1);
}

}  // namespace
