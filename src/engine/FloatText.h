#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point numbers to and from text, exactly, on every standard library: the library's
// own std::to_chars / std::from_chars where it has them for floating point, and otherwise the
// C library's correctly rounded printf and strtod. The fallback is built everywhere so the
// desktop tests can hold it against the library.

// The shortest digits that read back as exactly the value: value = ±d.ddd × 10^exponent, with
// `digits` holding d, d, d, ... (no trailing zeros; "0" for zero). Only for finite values.
struct ShortestDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

ShortestDecimal Shortest(double value);
ShortestDecimal Shortest(float value);

// |value| with exactly `decimals` decimals, correctly rounded from its exact binary value
// (std::chars_format::fixed with a precision). Only for finite values.
std::string FixedDigits(double value, int decimals);

// std::from_chars for floating point in its general format: an optional '-', then decimal
// digits with an optional point and exponent, or "inf", "infinity", "nan" (any case). No
// blanks, no '+', no hexadecimal. A value out of range leaves `value` as it was and reports
// std::errc::result_out_of_range.
std::from_chars_result ParseFloat(const char* first, const char* last, double& value);
std::from_chars_result ParseFloat(const char* first, const char* last, float& value);

namespace fallback {
ShortestDecimal Shortest(double value);
ShortestDecimal Shortest(float value);
std::string FixedDigits(double value, int decimals);
std::from_chars_result ParseFloat(const char* first, const char* last, double& value);
std::from_chars_result ParseFloat(const char* first, const char* last, float& value);
}  // namespace fallback

}  // namespace engine
