/*
 * Turns numbers, strings and booleans into text that does not depend on the locale, and fills
 * composite formats with them. FormatList walks the format once, splits each placeholder into
 * index, alignment and specifier, and asks FormatArg::ToText for the text, which it then pads.
 * ToText has ParseSpec decode the specifier and picks a route: Shortest for plain fractions,
 * Digits for integers, and Layout for grouped, fixed and custom forms, with FixedParts rounding
 * fractions first. Nothing is kept between calls, and bad input ends in a FormatError.
 */
#include "util/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/FloatText.h"

namespace tessel {

namespace {

// Wider alignments are a broken format, not a request for a megabyte of blanks.
constexpr int MAX_WIDTH = 1'000'000;

// Being noreturn, it lets callers go on without an else: after a failed search for '}' the npos
// result is never used.
[[noreturn]] void Fail(std::string_view format, const std::string& what) {
    throw FormatError("Malformed format \"" + std::string(format) + "\": " + what);
}

// The buffer is sized for bases 10 and 16, the two in use: the largest 64-bit value takes 20
// decimal or 16 hexadecimal digits. Base 2 could need 64 and would not fit, and the error code is
// ignored.
std::string Digits(uint64_t value, int base = 10) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    (void)ec;
    return std::string(buffer, end);
}

// Width is a minimum: "7" to width 2 becomes "07", while "123" is left whole. Signs must be added
// afterwards, or the zeros would land in front of them.
std::string PadLeft(std::string digits, size_t width) {
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string Group(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: "1234567" gets one
        // before the 2 (six left) and one before the 5 (three left). The test on i stops "123"
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Null means the value is finite, so callers use the result both as the test and as the text.
const char* NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

// |v| with `decimals` decimals, halves rounded away from zero on the value's exact decimal
// expansion (printed exactly to far more places than kept).
void FixedParts(double v, int decimals, std::string& whole, std::string& fraction) {
    // The sign is dropped here; callers pass it to Layout separately.
    const double a = std::fabs(v);
    constexpr int EXTRA = 24;
    // The 24 extra places keep any rounding inside FixedDigits far away from the digit that
    // decides ours. 1.005 is stored slightly below that value, so to two decimals it gives 1.00,
    // not 1.01.
    const std::string text = engine::FixedDigits(a, decimals + EXTRA);
    const size_t dot = text.find('.');
    // Whole and kept fraction digits are joined without the point so that a carry can run straight
    // across it.
    std::string digits = text.substr(0, dot) + text.substr(dot + 1, static_cast<size_t>(decimals));
    // The first dropped digit settles the rounding by itself, since 5 or more means at least half.
    // 0.125 to two decimals: "012" is kept, the next digit is 5, and the result is "013", or 0.13.
    if (text[dot + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached with i at 0 only when every digit was a 9, since any other digit ends the
            // loop. 9.96875 to one decimal: "99" turns into "00", then "100", which splits into
            // "10" and "0".
            if (i == 0) digits.insert(0, 1, '1');
        }
    }
    // Splitting from the right leaves a digit added by the carry in the whole part.
    whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
}

// An empty string counts as zero, so a number without decimals is judged by its whole part alone.
bool AllZero(const std::string& a, const std::string& b) {
    return std::all_of(a.begin(), a.end(), [](char c) { return c == '0'; }) &&
           std::all_of(b.begin(), b.end(), [](char c) { return c == '0'; });
}

std::string Shortest(double v, bool single) {
    if (const char* text = NonFinite(v)) return text;
    // A float is narrowed back first; as a double, 0.1f would need digits up to
    // 0.10000000149011612 to read back the same.
    const engine::ShortestDecimal shortest =
        single ? engine::Shortest(static_cast<float>(v)) : engine::Shortest(v);
    const bool negative = shortest.negative;
    std::string digits = shortest.digits;
    const int exponent = shortest.exponent;
    // One digit always stays, so zero is not trimmed to nothing.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // Large values turn to exponent form at 7 digits for float and 15 for double, or later when
    // the digits themselves run longer. As floats, 10000000 has one significant digit and becomes
    // "1E+07", while 12345678 has eight and is written out.
    const int cutoff = std::max(count, single ? 7 : 15);
    // The exponent is that of the first digit. At the small end 0.0001 (exponent -4) is written
    // out and 0.00001 becomes "1E-05".
    if (exponent > -5 && exponent < cutoff) {
        if (exponent >= 0) {
            // With no digits left for a fraction, the number is filled up with zeros: "15" with
            // exponent 3 becomes "1500". Otherwise the point goes after exponent + 1 digits, so
            // "15" with exponent 0 is "1.5".
            if (count <= exponent + 1) {
                out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
            } else {
                out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                       digits.substr(static_cast<size_t>(exponent + 1));
            }
        } else {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += PadLeft(Digits(static_cast<uint64_t>(std::abs(exponent))), 2);
    }
    return out;
}

// A decoded specifier. With a letter, only precision matters, and -1 says that none was written;
// for a custom pattern the remaining fields count instead.
struct Spec {
    char letter = 0;  // 0: a custom pattern
    int precision = -1;
    // Custom patterns.
    int minWhole = 0;
    // Decimals shown even when zero, against the most that are shown: "0.0#" gives 1 and 2.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool group = false;
};

Spec ParseSpec(std::string_view spec) {
    Spec s;
    if (spec.empty()) {
        s.letter = 'G';
        return s;
    }
    const char first = spec.front();
    if (std::isalpha(static_cast<unsigned char>(first))) {
        const std::string_view digits = spec.substr(1);
        // Two digits at most, so a precision stays within 0 to 99.
        if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
            throw FormatError("Unknown format specifier '" + std::string(spec) + "'");
        }
        // Kept in the case it was written, since x and X produce different hexadecimal digits.
        s.letter = first;
        if (!digits.empty())
            std::from_chars(digits.data(), digits.data() + digits.size(), s.precision);
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
        if (upper != 'D' && upper != 'X' && upper != 'N' && upper != 'F' && upper != 'G') {
            throw FormatError("Unknown format specifier '" + std::string(spec) + "'");
        }
        // Plain G is the shortest form, which has no digit count to honour, so "G5" is refused.
        if (upper == 'G' && s.precision >= 0) {
            throw FormatError("Unsupported format specifier '" + std::string(spec) + "'");
        }
        return s;
    }
    // A pattern such as "0", "00", "#,##0" or "0.0#".
    const size_t dot = spec.find('.');
    const std::string_view whole = spec.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : spec.substr(dot + 1);
    bool placeholder = false;
    // Each 0 raises the minimum of whole digits, and a comma anywhere but at the end turns on
    // grouping: "#,##0" means at least one digit, grouped.
    for (char c : whole) {
        if (c == '0') ++s.minWhole;
        if (c == ',') s.group = true;
        if (c != '0' && c != '#' && c != ',') {
            throw FormatError("Unknown format specifier '" + std::string(spec) + "'");
        }
        if (c == '0' || c == '#') placeholder = true;
    }
    if (!whole.empty() && whole.back() == ',') {
        throw FormatError("Unsupported format specifier '" + std::string(spec) + "'");
    }
    for (char c : fraction) {
        if (c != '0' && c != '#')
            throw FormatError("Unknown format specifier '" + std::string(spec) + "'");
        // The last 0 decides the minimum, so a # before it counts too: "0.#0" always shows two
        // decimals.
        if (c == '0') s.minDecimals = s.maxDecimals + 1;
        ++s.maxDecimals;
        placeholder = true;
    }
    // Catches a pattern such as ".", which passes both loops without offering a place for a digit.
    if (!placeholder) throw FormatError("Unknown format specifier '" + std::string(spec) + "'");
    return s;
}

// Sign, whole digits and fraction digits laid out by a grouped/fixed/custom specifier.
std::string Layout(bool negative, std::string whole, std::string fraction, bool group, int minWhole,
                   int minDecimals) {
    // Drops optional zeros only: 0.5 under "0.0#" arrives with the fraction "50" and leaves with
    // "5".
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    // Tested on the rounded digits, so -0.001 with F2 is "0.00".
    if (AllZero(whole, fraction)) negative = false;  // no "-0"
    // When all digits are zeros the search returns npos, which min turns into the full length,
    // leaving the text empty. PadLeft then restores as many zeros as the pattern asks for: "0"
    // with one, none at all with "#".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    whole = PadLeft(whole, static_cast<size_t>(minWhole));
    std::string out = negative ? "-" : "";
    // Grouping follows the padding, so filled-in zeros are grouped as well: 5 under "0,000" is
    // "0,005".
    out += group ? Group(whole) : whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace

std::string FormatNumber(double value) {
    return Shortest(value, false);
}
std::string FormatNumber(float value) {
    return Shortest(value, true);
}

std::string FormatArg::ToText(std::string_view specText) const {
    // Strings and booleans leave before the specifier is parsed, so even an unreadable one raises
    // no error for them.
    if (m_kind == Kind::STRING) return m_text;
    if (m_kind == Kind::BOOL) return m_uint ? "True" : "False";
    const Spec spec = ParseSpec(specText);
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(spec.letter)));
    const bool integral = m_kind != Kind::FLOAT && m_kind != Kind::DOUBLE;

    if (integral) {
        const bool negative = (m_kind == Kind::INT32 || m_kind == Kind::INT64) && m_int < 0;
        // Negated as unsigned because the lowest 64-bit value has no positive counterpart in
        // int64_t; this way -2^63 yields 9223372036854775808.
        const uint64_t magnitude =
            (m_kind == Kind::INT32 || m_kind == Kind::INT64)
                ? (negative ? 0 - static_cast<uint64_t>(m_int) : static_cast<uint64_t>(m_int))
                : m_uint;
        const std::string digits = Digits(magnitude);
        switch (upper) {
            case 'G':
                return (negative ? "-" : "") + digits;
            case 'D':
                // The precision counts digits without the sign: -5 with D3 is "-005".
                return (negative ? "-" : "") +
                       PadLeft(digits, static_cast<size_t>(std::max(spec.precision, 0)));
            case 'X': {
                // A negative value as the two's complement of its own width: -1 of 16 bits
                // is ffff.
                uint64_t bits = magnitude;
                if (m_kind == Kind::INT32 || m_kind == Kind::INT64) {
                    bits = static_cast<uint64_t>(m_int);
                    // The value was sign-extended when stored, so the mask cuts it back to its own
                    // width. Eight bytes must skip this, since shifting a 64-bit value by 64 is
                    // undefined.
                    if (m_bytes < 8) bits &= (uint64_t{1} << (8 * m_bytes)) - 1;
                }
                std::string hex =
                    PadLeft(Digits(bits, 16), static_cast<size_t>(std::max(spec.precision, 0)));
                if (spec.letter == 'X') {
                    for (auto& c : hex)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                return hex;
            }
            case 'N':
            case 'F': {
                const int decimals = spec.precision < 0 ? 2 : spec.precision;
                // An integer has nothing to round, so its fraction is made of zeros: 1234 with N
                // is "1,234.00".
                return Layout(negative, digits, std::string(static_cast<size_t>(decimals), '0'),
                              upper == 'N', 1, decimals);
            }
            default:  // custom pattern
                // Only letter 0 gets here, as ParseSpec refuses letters without a case above. Just
                // the required decimals are supplied, so a # after the point never shows for an
                // integer.
                return Layout(negative, digits,
                              std::string(static_cast<size_t>(spec.minDecimals), '0'), spec.group,
                              spec.minWhole, spec.minDecimals);
        }
    }

    const double v = m_double;
    if (upper == 'G') return Shortest(v, m_kind == Kind::FLOAT);
    // Comes before the check for non-finite values, so NaN with D is an error too, not "NaN".
    if (upper == 'D' || upper == 'X') {
        throw FormatError("Format specifier '" + std::string(specText) +
                          "' needs an integer, not " + Shortest(v, m_kind == Kind::FLOAT));
    }
    // Must precede FixedParts, which expects digits and a point.
    if (const char* text = NonFinite(v)) return text;
    std::string whole, fraction;
    if (upper == 'N' || upper == 'F') {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        FixedParts(v, decimals, whole, fraction);
        return Layout(std::signbit(v), whole, fraction, upper == 'N', 1, decimals);
    }
    // Rounds to the most decimals the pattern allows and leaves Layout to trim down to the least.
    FixedParts(v, spec.maxDecimals, whole, fraction);
    return Layout(std::signbit(v), whole, fraction, spec.group, spec.minWhole, spec.minDecimals);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail(format, "unmatched '}' at position " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t open = i++;
        // The first '}' closes the placeholder, so a specifier can't contain one. In "{0}}}" the
        // remaining pair is then read as a literal brace.
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            Fail(format, "unclosed '{' at position " + std::to_string(open));
        const std::string_view inside = format.substr(i, close - i);
        i = close + 1;

        // index[,alignment][:specifier]
        const size_t colon = inside.find(':');
        // The colon is split off before the comma is looked for, so commas in a pattern stay in
        // the specifier: "{0,8:#,##0}" gives index 0, width 8 and "#,##0".
        std::string_view head = inside.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? "" : inside.substr(colon + 1);
        if (spec.find('{') != std::string_view::npos) {
            Fail(format, "'{' inside the placeholder at position " + std::to_string(open));
        }
        const size_t comma = head.find(',');
        std::string_view alignText = comma == std::string_view::npos ? "" : head.substr(comma + 1);
        head = head.substr(0, comma);
        while (!head.empty() && head.back() == ' ')
            head.remove_suffix(1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
        // The number must fill the whole head. Trailing blanks were removed, but from_chars skips
        // no leading ones, so "{ 0}" fails, as does "{1x}".
        if (head.empty() || ec != std::errc() || end != head.data() + head.size()) {
            Fail(format,
                 "placeholder at position " + std::to_string(open) + " has no argument number");
        }
        int width = 0;
        if (comma != std::string_view::npos) {
            while (!alignText.empty() && alignText.front() == ' ')
                alignText.remove_prefix(1);
            while (!alignText.empty() && alignText.back() == ' ')
                alignText.remove_suffix(1);
            auto [aEnd, aEc] =
                std::from_chars(alignText.data(), alignText.data() + alignText.size(), width);
            if (alignText.empty() || aEc != std::errc() ||
                aEnd != alignText.data() + alignText.size()) {
                Fail(format, "placeholder at position " + std::to_string(open) +
                                 " has a malformed alignment");
            }
            // Checked before std::abs is used below, which also keeps out the lowest int, whose
            // absolute value does not fit.
            if (width <= -MAX_WIDTH || width >= MAX_WIDTH) {
                Fail(format, "placeholder at position " + std::to_string(open) +
                                 " is aligned wider than " + std::to_string(MAX_WIDTH - 1));
            }
        }
        if (index >= args.size()) {
            throw FormatError("Format \"" + std::string(format) + "\" uses argument {" +
                              std::to_string(index) + "} but " + std::to_string(args.size()) +
                              (args.size() == 1 ? " argument was" : " arguments were") + " given");
        }
        std::string text = args[index].ToText(spec);
        // Zero, the value without an alignment, never pads. Length is counted in bytes, so a UTF-8
        // character of several bytes uses up more than one place.
        const size_t pad = static_cast<size_t>(std::abs(width));
        if (text.size() < pad) {
            // A positive width puts the blanks in front: 42 in "{0,5}" gets three. Text longer
            // than the width is never cut.
            if (width > 0) {
                text.insert(0, pad - text.size(), ' ');
            } else {
                text.append(pad - text.size(), ' ');
            }
        }
        out += text;
    }
    return out;
}

}  // namespace tessel
