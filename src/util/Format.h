#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessel {

// A format string that cannot be read, or one that names an argument that was not given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value handed to Format. Holds its own copy, so a list of them may outlive the values it
// was built from.
class FormatArg {
public:
    enum class Kind { INT32, INT64, UINT32, UINT64, FLOAT, DOUBLE, STRING, BOOL };

    template <class T>
    requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)
        FormatArg(T value)  // NOLINT(google-explicit-constructor): arguments convert silently
        : m_bytes(static_cast<int>(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            m_kind = sizeof(T) <= 4 ? Kind::INT32 : Kind::INT64;
            m_int = static_cast<int64_t>(value);
        } else {
            m_kind = sizeof(T) <= 4 ? Kind::UINT32 : Kind::UINT64;
            m_uint = static_cast<uint64_t>(value);
        }
    }
    FormatArg(bool value) : m_kind(Kind::BOOL), m_uint(value ? 1 : 0) {}
    FormatArg(char value) : m_kind(Kind::STRING), m_text(1, value) {}
    FormatArg(float value) : m_kind(Kind::FLOAT), m_double(value) {}
    FormatArg(double value) : m_kind(Kind::DOUBLE), m_double(value) {}
    FormatArg(std::string_view value) : m_kind(Kind::STRING), m_text(value) {}
    FormatArg(const std::string& value) : m_kind(Kind::STRING), m_text(value) {}
    FormatArg(const char* value) : m_kind(Kind::STRING), m_text(value ? value : "") {}

    Kind GetKind() const { return m_kind; }
    int64_t Int() const { return m_int; }
    uint64_t UInt() const { return m_uint; }
    double Double() const { return m_double; }
    const std::string& Text() const { return m_text; }

    // The value with the given specifier ("" for the plain form, "D2", "x8", "n0", "0", ...).
    std::string ToText(std::string_view spec) const;

private:
    Kind m_kind = Kind::INT32;
    int m_bytes = 4;  // width of an integer argument, for its two's complement in hexadecimal
    int64_t m_int = 0;
    uint64_t m_uint = 0;
    double m_double = 0.0;
    std::string m_text;
};

// Fills a composite format: "{0}" is the first argument, "{1:D2}" the second with a specifier,
// "{0,5}" right-aligns in five characters ("{0,-5}" left-aligns), and "{{" / "}}" are literal
// braces. Output never depends on the machine's locale: a point for decimals, a comma to group
// thousands, "True"/"False" for booleans.
//
// Specifiers: Dn (integer, at least n digits), xn / Xn (hexadecimal, at least n digits; negative
// values as their two's complement of the argument's own width), Nn (grouped thousands, n
// decimals), Fn (n decimals), G or none (shortest text that reads back the same), and patterns of
// 0, #, "," and "." such as "0" or "0.00". Decimals round halves away from zero. Strings and
// booleans ignore the specifier.
//
// Throws FormatError for a malformed format, an argument index beyond the list, an alignment of
// a million characters or more, or a specifier that does not suit the value (D or x on a
// fraction).
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

// The shortest text that reads back as the same value ("1.5", "-2", "1E+20", "NaN").
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace tessel
