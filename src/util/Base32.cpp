/*
 * Converts between base 32 text and either 64-bit numbers or raw bytes, and makes random digit
 * strings. Numbers are written without leading zeros, while bytes are packed five bits to a digit
 * and padded with '='. Both directions share the DIGITS table and the single-character ToBase10.
 */
#include "util/Base32.h"

#include <algorithm>

#include "engine/Random.h"
#include "util/Format.h"

namespace tessel {

// Ignores case and reads the look-alikes o as 0 and i and l as 1 before the table is searched.
// Returns -1 for anything else outside the table.
int Base32::ToBase10(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= '0' && c <= '9') return c - '0';
    if (c == 'o') return 0;
    if (c == 'i' || c == 'l') return 1;
    const size_t at = DIGITS.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// An empty string passes, and '=' padding is judged like any other character.
bool Base32::IsValid(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return ToBase10(c) >= 0; });
}

uint64_t Base32::ToBase10(std::string_view s) {
    if (s.empty()) return 0;
    if (!IsValid(s)) throw ArgumentError(Format("'{0}' is not a valid base 32 string.", s), "s");
    uint64_t value = 0;
    for (char c : s)
        value = value * 32u + static_cast<uint64_t>(ToBase10(c));
    return value;
}

std::string Base32::FromBase10(uint64_t num) {
    // Zero needs its own case, as the loop below would produce no digit.
    if (num == 0) return "0";
    std::string digits;
    while (num != 0) {
        // Takes the lowest digit first, hence the reversal: 100 gives 4, then 3, and is written
        // 34.
        digits += DIGITS[num & 31u];
        num >>= 5;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Going through the number folds case and look-alikes and drops leading zeros: "0O1l" has the
// value 33 and becomes "11". An empty string becomes "0".
std::string Base32::Normalized(std::string_view s) {
    return FromBase10(ToBase10(s));
}

std::string Base32::FromBytes(std::span<const uint8_t> input) {
    if (input.empty()) return {};
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (uint8_t byte : input) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out += DIGITS[(buffer >> bits) & 31u];
        }
    }
    // Leftover bits are shifted up to fill a last digit: the byte 0xFF gives 31, then its
    // remaining three bits give 7 << 2 = 28.
    if (bits > 0) out += DIGITS[(buffer << (5 - bits)) & 31u];
    // Rounds up to whole groups of 5 bytes and 8 characters, so 1 byte takes 8 characters and 6
    // bytes take 16.
    const size_t padded = (input.size() + 4) / 5 * 8;
    out.resize(padded, '=');
    return out;
}

std::vector<uint8_t> Base32::ToBytes(std::string_view input) {
    while (!input.empty() && input.back() == '=')
        input.remove_suffix(1);
    std::vector<uint8_t> out;
    out.reserve(input.size() * 5 / 8);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : input) {
        buffer = (buffer << 5) | (static_cast<uint32_t>(ToBase10(c)) & 31u);
        bits += 5;
        if (bits >= 8) {
            // Fewer than 8 bits left at the end are the encoder's filler and are dropped.
            bits -= 8;
            out.push_back(static_cast<uint8_t>(buffer >> bits));
        }
    }
    return out;
}

std::string Base32::Random(int length, bool allowLeadingZero) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        // Only the first digit is kept from being zero. A length of 0 or less never gets here and
        // gives an empty string.
        const int digit = engine::Random::Range(i == 0 && !allowLeadingZero ? 1 : 0, 32);
        out += DIGITS[static_cast<size_t>(digit)];
    }
    return out;
}

}  // namespace tessel
