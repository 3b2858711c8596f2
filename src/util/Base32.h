#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// An argument a function cannot work with; names the parameter it came through.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

// Base-32 text over an alphabet without i, l, o and u, so codes read aloud or typed by hand
// survive the usual mix-ups: reading accepts O for 0 and I or L for 1, in either case.
class Base32 {
public:
    Base32() = delete;

    // Digit value v is DIGITS[v].
    static constexpr std::string_view DIGITS = "0123456789abcdefghjkmnpqrstvwxyz";

    // The digit value 0..31 of a character, or -1.
    static int ToBase10(char c);
    // True when every character has a digit value; true for the empty text.
    static bool IsValid(std::string_view s);
    // The number the digits spell, most significant first; wraps past 64 bits. 0 for the empty
    // text. Throws ArgumentError for a character without a digit value.
    static uint64_t ToBase10(std::string_view s);
    // Digits of `num` without leading zeros; "0" for 0.
    static std::string FromBase10(uint64_t num);
    // The canonical spelling of a code: FromBase10(ToBase10(s)).
    static std::string Normalized(std::string_view s);

    // Bit string packing, most significant bit first, padded with "=" to whole groups of eight
    // characters per five bytes.
    static std::string FromBytes(std::span<const uint8_t> input);
    // The reverse of FromBytes: trailing "=" dropped, count x 5 / 8 bytes, leftover bits dropped.
    // Characters are not checked; one without a digit value counts as its low five bits of -1
    // (31). Empty for the empty text.
    static std::vector<uint8_t> ToBytes(std::string_view input);

    // `length` digits from the shared generator; the first is never 0 unless allowed.
    static std::string Random(int length, bool allowLeadingZero);
};

}  // namespace tessel
