/*
 * Turns dates, vectors, rotations, rectangles, colours and plain values into JSON and back, and
 * loads JSON resources as nodes. Vectors, rectangles and colours are stored as one comma-separated
 * string. Their encoders round floats through Component; their decoders share ReadParts, which
 * cuts the text with SplitParts and converts each piece. Failures differ: an absent node or a
 * wrong count of pieces gives the default, while a right count with an unreadable piece throws
 * DecodeError.
 */
#include "data/JSONUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/FloatText.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "util/Utils.h"

namespace tessel {

using engine::Json;

namespace {
[[noreturn]] void NotANumber(std::string_view part, const std::string& text) {
    throw DecodeError(Format("'{0}' in '{1}' is not a number", part, text));
}

// Stricter than ParseDouble, which turns an oversized number into infinity: here "1e99" throws,
// and so does an empty part.
float ParseFloatPart(std::string_view part, const std::string& text) {
    std::string_view s = TrimBlanks(part);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = engine::ParseFloat(s.data(), s.data() + s.size(), value);
    // Out of range, infinite and not-a-number components would wreck whatever reads them.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) ||
        s.find_first_of("xXpP") != std::string_view::npos) {
        NotANumber(part, text);
    }
    return value;
}

// Reading stops at the first character that is no digit, so "1.5" is refused rather than cut to 1;
// 3000000000 is refused as out of range.
int32_t ParseIntPart(std::string_view part, const std::string& text) {
    std::string_view s = TrimBlanks(part);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotANumber(part, text);
    return value;
}

// The node's text cut at every comma; false (use the default) when absent or not N parts.
template <size_t N>
bool SplitParts(const JSONNode& node, std::string& text, std::array<std::string_view, N>& parts) {
    if (node == nullptr) return false;
    // The parts are views into this string, so the caller owns it and must keep it unchanged while
    // using them.
    text = node.Value();
    const std::string_view view(text);
    size_t start = 0, count = 0;
    while (true) {
        const size_t comma = view.find(',', start);
        // Tested before the write so that a surplus part cannot run past the array: with N = 2,
        // "1,2,3" is given up at the third part.
        if (count == N) return false;
        parts[count++] = view.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return count == N;
}

// The N comma-separated numbers of a text form (floats or integers).
template <class T, size_t N>
bool ReadParts(const JSONNode& node, std::array<T, N>& out) {
    std::string text;
    std::array<std::string_view, N> parts;
    if (!SplitParts(node, text, parts)) return false;
    for (size_t i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, float>) {
            out[i] = ParseFloatPart(parts[i], text);
        } else {
            out[i] = ParseIntPart(parts[i], text);
        }
    }
    return true;
}

// The nearest multiple of 0.0001 (halves to even), written as that decimal multiple: 0.1f is
// "0.1", not the float product 1000 x 0.0001f, which would print as 0.099999994.
std::string Component(float v) {
    const double q = Utils::RoundHalfToEven(static_cast<double>(v) / JSONUtils::PRECISION);
    // Written as a negation so that NaN, which fails the comparison, also leaves here. The bound
    // keeps the cast to int64_t in range.
    if (!(std::fabs(q) < 1e15))
        return FormatNumber(v);  // no decimals left to round (or not finite)
    const auto n = static_cast<int64_t>(q);
    if (n == 0) return "0";  // also folds -0
    // The sign is put back at the end, because the zero padding must go directly before the
    // digits. Five digits leave at least one for the whole part: for -0.0005, n is -5, "5" is
    // padded to "00005", split into "0" and "0005", and joined as "-0.0005".
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - 4);
    std::string fraction = digits.substr(digits.size() - 4);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return (n < 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// Both characters must exist and be digits; DecodeDate checks the whole text before calling.
int TwoDigits(std::string_view s, size_t at) {
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}
}  // namespace

JSONNode JSONUtils::LoadResource(std::string_view filename) {
    std::string path(filename);
    // A full path into the packaged resources becomes a resource path.
    const std::string& root = engine::Resources::Root();
    // The slash after the root is required so that a sibling folder whose name merely begins with
    // the root is left alone.
    if (!root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        path.erase(0, root.size() + 1);
    } else if (const size_t at = path.find("/Resources/"); at != std::string::npos) {
        // 11 is the length of "/Resources/", so "a/Resources/JSON/Config.json" becomes
        // "JSON/Config.json".
        path.erase(0, at + 11);
    }
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name and is no extension. Loading goes on
    // after the warning.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        engine::Log::Warning(Format("Resource path '{0}' has no extension", path));
    }
    const auto text = engine::Resources::LoadText(engine::Resources::WithoutExtension(path));
    // A missing resource gives a null node, not an error; malformed text throws, with the file
    // name put in front.
    if (!text) return JSONNode(Json(nullptr));
    try {
        return JSONNode::Parse(*text);
    } catch (const JSONParseError& e) {
        throw JSONParseError(Format("{0}: {1}", filename, e.what()));
    }
}

Json JSONUtils::EncodeDate(engine::DateTime value) {
    const int fields[6] = {value.Year(), value.Month(),  value.Day(),
                           value.Hour(), value.Minute(), value.Second()};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    // Written digit by digit: every save writes a date per daily tier.
    char text[14];
    size_t at = 0;
    for (size_t i = 0; i < 6; ++i) {
        int v = fields[i];
        // A value too wide for its field cannot fit the 14 characters, so the whole date goes
        // through Format instead.
        if (v < 0 || v >= (widths[i] == 4 ? 10000 : 100)) {
            return Json(Format("{0:D4}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}", fields[0], fields[1],
                               fields[2], fields[3], fields[4], fields[5]));
        }
        for (int d = widths[i] - 1; d >= 0; --d, v /= 10)
            text[at + static_cast<size_t>(d)] = static_cast<char>('0' + v % 10);
        at += static_cast<size_t>(widths[i]);
    }
    return Json(std::string(text, sizeof text));
}

engine::DateTime JSONUtils::DecodeDate(const JSONNode& node, engine::DateTime defaultValue) {
    if (node == nullptr) return defaultValue;
    const std::string text = node.Value();
    if (text.empty()) return defaultValue;
    bool digits = text.size() == 14;
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    if (digits) {
        const int year =
            (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        // For "20240315093000" the offsets 4 to 12 give month 3, day 15 and 9:30:00. Fourteen
        // digits that FromCivil refuses fall through to the throw.
        if (auto date = engine::DateTime::FromCivil(year, TwoDigits(text, 4), TwoDigits(text, 6),
                                                    TwoDigits(text, 8), TwoDigits(text, 10),
                                                    TwoDigits(text, 12))) {
            return *date;
        }
    }
    throw DecodeError(Format("'{0}' is not a date of the form yyyyMMddHHmmss", text));
}

Json JSONUtils::EncodeTimestamp(engine::DateTime value) {
    // Converted to UTC before the subtraction, whereas EncodeDate writes the fields as they stand.
    return Json(value.ToUniversalTime().SecondsSince(EPOCH));
}

engine::DateTime JSONUtils::DecodeTimestamp(const JSONNode& node, engine::DateTime defaultValue) {
    if (node == nullptr || node.Value().empty()) return defaultValue;
    // Text that is no number reads as 0 and so gives EPOCH; an empty result from AddSeconds gives
    // the default.
    const auto date = EPOCH.AddSeconds(node.AsDouble());
    return date ? *date : defaultValue;
}

Json JSONUtils::EncodeVector2(engine::Vector2 v) {
    return Json(Component(v.x) + "," + Component(v.y));
}

engine::Vector2 JSONUtils::DecodeVector2(const JSONNode& node, engine::Vector2 defaultValue) {
    std::array<float, 2> f{};
    return ReadParts(node, f) ? engine::Vector2(f[0], f[1]) : defaultValue;
}

Json JSONUtils::EncodeVector2Int(engine::Vector2Int v) {
    return Json(Format("{0},{1}", v.x, v.y));
}

engine::Vector2Int JSONUtils::DecodeVector2Int(const JSONNode& node,
                                               engine::Vector2Int defaultValue) {
    std::array<int32_t, 2> i{};
    return ReadParts(node, i) ? engine::Vector2Int{i[0], i[1]} : defaultValue;
}

Json JSONUtils::EncodeVector3(engine::Vector3 v) {
    return Json(Component(v.x) + "," + Component(v.y) + "," + Component(v.z));
}

engine::Vector3 JSONUtils::DecodeVector3(const JSONNode& node, engine::Vector3 defaultValue) {
    std::array<float, 3> f{};
    return ReadParts(node, f) ? engine::Vector3(f[0], f[1], f[2]) : defaultValue;
}

Json JSONUtils::EncodeVector3Int(engine::Vector3Int v) {
    return Json(Format("{0},{1},{2}", v.x, v.y, v.z));
}

engine::Vector3Int JSONUtils::DecodeVector3Int(const JSONNode& node,
                                               engine::Vector3Int defaultValue) {
    std::array<int32_t, 3> i{};
    return ReadParts(node, i) ? engine::Vector3Int{i[0], i[1], i[2]} : defaultValue;
}

// Stored as angles rounded to four decimals, so a decoded rotation can differ slightly from the
// one saved.
Json JSONUtils::EncodeQuaternion(engine::Quaternion value) {
    return EncodeVector3(value.EulerAngles());
}

engine::Quaternion JSONUtils::DecodeQuaternion(const JSONNode& node) {
    return engine::Quaternion::Euler(DecodeVector3(node, engine::Vector3(0.0f, 0.0f, 0.0f)));
}

Json JSONUtils::EncodeRect(engine::Rect r) {
    return Json(Component(r.x) + "," + Component(r.y) + "," + Component(r.width) + "," +
                Component(r.height));
}

engine::Rect JSONUtils::DecodeRect(const JSONNode& node, engine::Rect defaultValue) {
    std::array<float, 4> f{};
    return ReadParts(node, f) ? engine::Rect{f[0], f[1], f[2], f[3]} : defaultValue;
}

Json JSONUtils::EncodeColor(engine::Color c) {
    return Json(Component(c.r) + "," + Component(c.g) + "," + Component(c.b) + "," +
                Component(c.a));
}

// All four parts are needed: "1,0,0" without alpha gives the default.
engine::Color JSONUtils::DecodeColor(const JSONNode& node, engine::Color defaultValue) {
    std::array<float, 4> f{};
    return ReadParts(node, f) ? engine::Color{f[0], f[1], f[2], f[3]} : defaultValue;
}

Json JSONUtils::GetJSON(std::nullptr_t) {
    return Json(nullptr);
}

Json JSONUtils::GetJSON(bool value) {
    return Json(value);
}

Json JSONUtils::GetJSON(double value) {
    return Json(value);
}

// A null pointer becomes JSON null because building a string from it is undefined. Without this
// overload a string literal would pick the bool one, since a built-in conversion ranks above one
// to a string class.
Json JSONUtils::GetJSON(const char* value) {
    return value ? Json(value) : Json(nullptr);
}

Json JSONUtils::GetJSON(std::string_view value) {
    return Json(std::string(value));
}

Json JSONUtils::GetJSON(const std::string& value) {
    return Json(value);
}

Json JSONUtils::GetJSON(float value) {
    // Through its shortest text, so 0.1f is stored as 0.1 rather than 0.10000000149011612.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    // Non-finite values have already left: ParseDouble refuses NaN, which would leave widened at
    // 0.
    double widened = 0.0;
    ParseDouble(FormatNumber(value), widened);
    return Json(widened);
}

std::string JSONUtils::ToText(const Json& node, int indent) {
    return node.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessel
