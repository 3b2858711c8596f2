/*
 * Checks a base 32 codec that has two separate uses: writing 64-bit numbers without padding, and
 * packing byte sequences into groups of eight digits padded with '='. The two differ in
 * strictness. Number parsing and Normalized throw on a character that is no digit, while ToBytes
 * accepts anything. Both read o as 0 and i or l as 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/Base32.h"

using tessel::Base32;

namespace {

// The single-character lookup gives -1 for a non-digit instead of throwing. The letters i, l, o
// and u are left out of the digits, so values jump over them: h is 17 and j is 18. Only u has no
// digit it could be mistaken for.
TEST(Base32, DigitValuesIncludeTheLookAlikes) {
    const struct {
        char c;
        int value;
    } digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'A', 10}, {'h', 17}, {'j', 18}, {'k', 19},
                  {'m', 20}, {'n', 21}, {'p', 22}, {'t', 26}, {'v', 27}, {'z', 31}, {'Z', 31},
                  {'o', 0},  {'O', 0},  {'i', 1},  {'I', 1},  {'l', 1},  {'L', 1},  {'u', -1},
                  {'U', -1}, {'-', -1}, {' ', -1}, {'=', -1}};
    for (const auto& d : digits)
        EXPECT_EQ(Base32::ToBase10(d.c), d.value) << d.c;
    for (int v = 0; v < 32; ++v)
        EXPECT_EQ(Base32::ToBase10(Base32::DIGITS[static_cast<size_t>(v)]), v);
}

TEST(Base32, NumbersRoundTrip) {
    EXPECT_EQ(Base32::FromBase10(0), "0");
    EXPECT_EQ(Base32::FromBase10(32), "10");
    EXPECT_EQ(Base32::ToBase10("10"), 32u);
    EXPECT_EQ(Base32::ToBase10(""), 0u);
    // Twelve digits carry 60 bits, so the top digit holds the remaining four: 1111 is 15, written
    // f.
    EXPECT_EQ(Base32::FromBase10(UINT64_MAX), "fzzzzzzzzzzzz");
    // The samples sit around the edges of a digit: 31 is the last single digit, 33 needs two, and
    // 1023 fills two completely.
    const uint64_t samples[] = {1, 31, 33, 1023, 123456789, 0x8000000000000000ull, UINT64_MAX};
    for (uint64_t n : samples)
        EXPECT_EQ(Base32::ToBase10(Base32::FromBase10(n)), n) << n;
    // Past 64 bits the value wraps.
    EXPECT_EQ(Base32::ToBase10("10000000000000"), 0u);
}

TEST(Base32, NormalizedReadsLookAlikes) {
    // The letters read as 0, 1 and 1, and the leading zero is then dropped.
    EXPECT_EQ(Base32::Normalized("OIl"), "11");
    EXPECT_EQ(Base32::Normalized("00Ab"), "ab");
    EXPECT_TRUE(Base32::IsValid(""));
    EXPECT_TRUE(Base32::IsValid("OIl9z"));
    EXPECT_FALSE(Base32::IsValid("abu"));
}

TEST(Base32, InvalidTextNamesItselfAndTheParameter) {
    try {
        Base32::ToBase10("u");
        FAIL() << "no error";
    } catch (const tessel::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "'u' is not a valid base 32 string.");
        EXPECT_EQ(e.ParamName(), "s");
    }
    // A space is an error too and is not skipped. Callers can catch the standard exception type.
    EXPECT_THROW(Base32::Normalized("12 3"), std::invalid_argument);
}

TEST(Base32, BytesRoundTripWithPadding) {
    const std::vector<uint8_t> ones = {0xff, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(Base32::FromBytes(ones), "zzzzzzzz");
    EXPECT_EQ(Base32::ToBytes("zzzzzzzz"), ones);
    EXPECT_EQ(Base32::FromBytes(std::vector<uint8_t>{0}), "00======");
    EXPECT_EQ(Base32::FromBytes(std::vector<uint8_t>{}), "");
    EXPECT_TRUE(Base32::ToBytes("").empty());
    EXPECT_TRUE(Base32::ToBytes("========").empty());
    // "f" followed by 0s: 01111 00000 ... packs to 0x78.
    EXPECT_EQ(Base32::FromBytes(std::vector<uint8_t>{0x78}), "f0======");
    // Lengths 1 to 11 cover every remainder of the five-byte group at least twice. The expected
    // size rounds up to whole groups: 6 bytes give (6 + 4) / 5 * 8 = 16 characters.
    for (size_t n = 1; n <= 11; ++n) {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
        const std::string text = Base32::FromBytes(bytes);
        EXPECT_EQ(text.size(), (n + 4) / 5 * 8);
        EXPECT_EQ(Base32::ToBytes(text), bytes) << n;
    }
    // Leftover bits that do not fill a byte are dropped.
    EXPECT_EQ(Base32::ToBytes("zz"), std::vector<uint8_t>{0xff});
    // One digit is only 5 bits, so no byte comes out; the two digits above give 10 bits, one byte
    // with 2 bits to spare.
    EXPECT_EQ(Base32::ToBytes("z"), std::vector<uint8_t>{});
    // Characters are not checked: look-alikes read as their digit, the rest as 31, and
    // nothing throws.
    EXPECT_EQ(Base32::ToBytes("uu"), std::vector<uint8_t>{0xff});
    EXPECT_EQ(Base32::ToBytes("#!"), std::vector<uint8_t>{0xff});
    EXPECT_EQ(Base32::ToBytes("OI"), Base32::ToBytes("01"));
    // The two bytes of this UTF-8 letter each read as 31, so ten one bits give a single 0xff.
    // Bytes above 127 must not index outside a lookup.
    EXPECT_EQ(Base32::ToBytes("\xC3\xA9"), std::vector<uint8_t>{0xff});
    // The longest number, every byte value, and back.
    EXPECT_EQ(Base32::ToBase10(Base32::FromBase10(UINT64_MAX)), UINT64_MAX);
    // 256 bytes are 51 full groups and one byte over, so the padded end is covered as well.
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base32::ToBytes(Base32::FromBytes(all)), all);
}

}  // namespace
