/*
 * Converts floating-point numbers to decimal digits, either the shortest that read back as the
 * same value or a fixed number of decimals, and parses them again, with '.' as the point in any
 * locale. The public functions use std::to_chars and std::from_chars where the library offers them
 * for floating point, and otherwise forward to namespace fallback, which is built on snprintf and
 * strtod and compiled in both cases. A ShortestDecimal holds digits without a point, the exponent
 * being that of the first digit: 1250 is "125" with exponent 3.
 */
#include "engine/FloatText.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <type_traits>
#include <version>

// libc++ 13 (the web build's) has neither floating-point std::to_chars nor std::from_chars.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TESSEL_LIBRARY_FLOAT_CHARS 1
#else
#define TESSEL_LIBRARY_FLOAT_CHARS 0
#endif

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Scientific text ("-d.ddde+XX", the point in any locale's form) as digits and exponent.
ShortestDecimal FromScientific(std::string_view text) {
    ShortestDecimal out;
    out.negative = !text.empty() && text.front() == '-';
    const size_t e = text.find_first_of("eE");
    // Keeping only digits drops the sign and the point, whatever bytes the locale uses for it:
    // "-1.250e+02" collects "1250", trimmed below to "125", with exponent 2.
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) out.digits += c;
    }
    // One digit is kept, so zero stays "0" rather than becoming empty.
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    if (e != std::string_view::npos)
        out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    if (out.digits == "0") out.exponent = 0;
    return out;
}

// The text with its '.' replaced by the current locale's decimal point, so strtod reads it the
// same in any locale.
std::string LocalisedPoint(std::string text) {
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] != '\0' && std::string_view(point) != ".") {
        const size_t dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, point);
    }
    return text;
}

// A float is read by strtof directly. Reading a double and narrowing it would round twice and
// could give a neighbouring float.
template <class T>
T ReadBack(const std::string& text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// mantissa × 10^scale: digits and a letter e only, which every locale reads alike.
std::string Scaled(uint64_t mantissa, int scale) {
    return std::to_string(mantissa) + "e" + std::to_string(scale);
}

ShortestDecimal Normalised(bool negative, uint64_t mantissa, int scale) {
    ShortestDecimal out;
    out.negative = negative;
    out.digits = std::to_string(mantissa);
    // Taken before the zeros are trimmed, while the digit count still matches the scale: 1250 at
    // scale -2 gives exponent -2 + 4 - 1 = 1, and the digits then shrink to "125", which is 12.5.
    out.exponent = scale + static_cast<int>(out.digits.size()) - 1;
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

// Tries 1, 2, ... significant digits, each correctly rounded by printf, until one reads back
// as the value.
template <class T>
ShortestDecimal ShortestByPrintf(T value) {
    // signbit rather than a comparison with zero, so that negative zero keeps its sign.
    const bool negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == T{}) return {negative, "0", 0};
    const double wide = static_cast<double>(magnitude);  // exact: every float is a double
    // 9 digits for float and 17 for double, enough for a correctly rounded text to identify the
    // value.
    const int most = std::numeric_limits<T>::max_digits10;
    char buffer[64];
    for (int count = 1; count <= most; ++count) {
        // One digit stands before the point, so count significant digits need count - 1 decimals.
        // For 12.5 the counts 1 and 2 fail, and count 3 gives "1.25e+01".
        std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, wide);
        const ShortestDecimal rounded = FromScientific(buffer);
        uint64_t mantissa = std::strtoull(rounded.digits.c_str(), nullptr, 10);
        // Moves the point behind the last digit: "125" with exponent 1 gives scale 1 - 3 + 1 = -1,
        // and 125e-1 is 12.5.
        int scale = rounded.exponent - static_cast<int>(rounded.digits.size()) + 1;
        const T back = ReadBack<T>(Scaled(mantissa, scale));
        if (back == magnitude) return Normalised(negative, mantissa, scale);
        // Beside a power of two the values that read back lie unevenly around it, so the
        // neighbour on the far side of the nearest can read back when the nearest does not.
        for (size_t i = rounded.digits.size(); i < static_cast<size_t>(count); ++i) {
            // FromScientific trimmed trailing zeros; they are put back so that a step of one
            // changes the last of the count digits. At count 4, 12 at scale 0 becomes 1200 at
            // scale -2.
            mantissa *= 10;
            --scale;
        }
        // Steps towards the value: one up if the rounded text read back too small, one down if too
        // large.
        const uint64_t neighbour = back < magnitude ? mantissa + 1 : mantissa - 1;
        if (neighbour != 0 && ReadBack<T>(Scaled(neighbour, scale)) == magnitude)
            return Normalised(negative, neighbour, scale);
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", most - 1, wide);
    ShortestDecimal out = FromScientific(buffer);
    out.negative = negative;
    return out;
}

// Tests for a prefix only, ignoring case; word must be lower-case letters. Setting bit 0x20 turns
// an ASCII capital into its small letter, and the length check keeps the loop inside the range.
bool MatchesWord(const char* p, const char* last, std::string_view word) {
    if (static_cast<size_t>(last - p) < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if ((p[i] | 0x20) != word[i]) return false;
    }
    return true;
}

// Follows the contract of std::from_chars: no leading space or plus sign is accepted, the returned
// pointer is just past the match, and value is written only on success. The text is scanned here
// first, so strtod sees nothing but the matched number and cannot take forms such as hexadecimal.
template <class T>
std::from_chars_result ParseByStrtod(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (MatchesWord(p, last, "inf")) {
        // The longer word is preferred: "infinity" consumes 8 characters, while "infinit" consumes
        // only 3.
        const char* end = p + (MatchesWord(p, last, "infinity") ? 8 : 3);
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {end, std::errc()};
    }
    if (MatchesWord(p, last, "nan")) {
        const char* end = p + 3;
        // A bracketed suffix is consumed only when it is closed: "nan(12)" is taken whole, but
        // "nan(12" stops after "nan". Its content does not affect the result.
        if (end < last && *end == '(') {
            const char* q = end + 1;
            while (q < last &&
                   (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q < last && *q == ')') end = q + 1;
        }
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
        return {end, std::errc()};
    }
    const char* q = p;
    bool nonZero = false;
    size_t digits = 0;
    for (; q < last && IsDigit(*q); ++q, ++digits)
        nonZero = nonZero || *q != '0';
    if (q < last && *q == '.') {
        for (++q; q < last && IsDigit(*q); ++q, ++digits)
            nonZero = nonZero || *q != '0';
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // alone does not.
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (q < last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < last && (*r == '+' || *r == '-')) ++r;
        // The exponent counts only if it has a digit. In "1e+" the match ends after the 1, leaving
        // "e+" unread.
        if (r < last && IsDigit(*r)) {
            while (r < last && IsDigit(*r))
                ++r;
            q = r;
        }
    }
    // The copy supplies the terminating null that strtod needs and the character range need not
    // have.
    const T result = ReadBack<T>(LocalisedPoint(std::string(first, q)));
    // A zero result is an underflow only if the digits held something other than 0: "0e5" is a
    // plain zero, while "1e-999" is out of range.
    if (std::isinf(result) || (result == T{} && nonZero))
        return {q, std::errc::result_out_of_range};
    value = result;
    return {q, std::errc()};
}

}  // namespace

namespace fallback {

ShortestDecimal Shortest(double value) {
    return ShortestByPrintf(value);
}
ShortestDecimal Shortest(float value) {
    return ShortestByPrintf(value);
}

std::string FixedDigits(double value, int decimals) {
    // The sign is dropped, as in the library version, so a caller that wants one must add it.
    const double magnitude = std::fabs(value);
    // This first call only measures. The buffer gets one more byte for the terminator, which the
    // later resize removes.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, magnitude);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, magnitude);
    text.resize(static_cast<size_t>(length));
    // The locale's decimal point back to '.'.
    for (char& c : text) {
        if (!IsDigit(c)) c = '.';
    }
    const size_t point = text.find('.');
    if (point != std::string::npos && text.find('.', point + 1) != std::string::npos) {
        // A point of several bytes: keep the first, drop the rest.
        size_t end = point + 1;
        while (end < text.size() && text[end] == '.')
            ++end;
        text.erase(point + 1, end - point - 1);
    }
    return text;
}

std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return ParseByStrtod(first, last, value);
}
std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return ParseByStrtod(first, last, value);
}

}  // namespace fallback

#if TESSEL_LIBRARY_FLOAT_CHARS

namespace {
// Without a precision, to_chars writes the shortest text that reads back as the same T, so the
// type matters: 0.1f gives "1" with exponent -1, but widened to double it would need many more
// digits.
template <class T>
ShortestDecimal ShortestByLibrary(T value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ShortestDecimal out =
        FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    out.negative = std::signbit(value);
    return out;
}
}  // namespace

ShortestDecimal Shortest(double value) {
    return ShortestByLibrary(value);
}
ShortestDecimal Shortest(float value) {
    return ShortestByLibrary(value);
}

std::string FixedDigits(double value, int decimals) {
    // Room for the 309 whole digits of the largest double, the point and every decimal.
    std::string text(312 + static_cast<size_t>(decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                      std::chars_format::fixed, decimals);
    // to_chars writes no terminator; the end pointer is what tells how much of the buffer was
    // used.
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
}

std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

// Without the library's conversions the public names forward to the fallback, overload by
// overload, so a float is never widened on the way.
ShortestDecimal Shortest(double value) {
    return fallback::Shortest(value);
}
ShortestDecimal Shortest(float value) {
    return fallback::Shortest(value);
}
std::string FixedDigits(double value, int decimals) {
    return fallback::FixedDigits(value, decimals);
}
std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return fallback::ParseFloat(first, last, value);
}
std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return fallback::ParseFloat(first, last, value);
}

#endif

}  // namespace engine
