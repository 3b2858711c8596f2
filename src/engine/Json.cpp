/*
 * Reads typed values out of parsed JSON, and measures how deeply raw JSON text nests before a
 * parser sees it. The scalar readers look a key up through Get and give the caller's fallback when
 * the key is missing, null or of the wrong type, so none of them reports an error. Vec2 and Colour
 * share ParseFloats, which takes a list of numbers either as an array or as comma-separated text.
 * No state is kept between calls.
 */
#include "engine/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/FloatText.h"

namespace engine {

// Returns an empty string when the nesting is within the limit. Brackets inside strings and
// comments don't count, so "[" in quotes leaves the depth alone.
std::string JsonDepthFault(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // An escape skips the character after it, so \" doesn't end the string. An unclosed
            // string runs to the end of the text and ends the scan.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH)
                return "JSON text nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace engine

namespace engine::json {

namespace {
// The pointer refers into `node`, so it is good only while `node` lives unchanged.
const Json* Get(const Json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() || it->is_null() ? nullptr : &*it;
}

// On false, `out` may hold the values read so far. An empty array succeeds with no values, so
// callers must check the count.
bool ParseFloats(const Json& v, std::vector<float>& out) {
    out.clear();
    if (v.is_array()) {
        for (const auto& e : v) {
            if (!e.is_number()) return false;
            const double d = e.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
            out.push_back(static_cast<float>(d));
        }
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    size_t start = 0;
    // With <=, a trailing comma yields one more, empty piece and is refused: "1," has size 2 and
    // start becomes 2.
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        size_t a = start, b = end;
        while (a < b && s[a] == ' ')
            ++a;
        while (b > a && s[b - 1] == ' ')
            --b;
        float f = 0.0f;
        auto [ptr, ec] = engine::ParseFloat(s.data() + a, s.data() + b, f);
        if (ec != std::errc() || ptr != s.data() + b || a == b) return false;
        out.push_back(f);
        start = end + 1;
    }
    return true;
}
}  // namespace

float AsFloat(const Json& value, float fallback) {
    if (!value.is_number()) return fallback;
    const double d = value.get<double>();
    // Numbers a float cannot hold are as unreadable as text.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(d);
}

float Float(const Json& node, const char* key, float fallback) {
    const Json* v = Get(node, key);
    return v ? AsFloat(*v, fallback) : fallback;
}

int Int(const Json& node, const char* key, int fallback) {
    const Json* v = Get(node, key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    // Checked before the cast, because converting an out-of-range double to int is undefined.
    // Fractions are cut toward zero: 2.7 gives 2.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return v->is_number_integer() ? static_cast<int>(v->get<int64_t>()) : static_cast<int>(d);
}

bool Bool(const Json& node, const char* key, bool fallback) {
    const Json* v = Get(node, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string String(const Json& node, const char* key, const std::string& fallback) {
    const Json* v = Get(node, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

Vector2 Vec2(const Json& node, const char* key, Vector2 fallback) {
    const Json* v = Get(node, key);
    std::vector<float> f;
    if (!v || !ParseFloats(*v, f) || f.size() != 2) return fallback;
    return {f[0], f[1]};
}

Color Colour(const Json& node, const char* key, Color fallback) {
    const Json* v = Get(node, key);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            unsigned value = 0;
            auto [ptr, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
            if (ec != std::errc() || ptr != s.data() + s.size()) return fallback;
            // Six digits get full opacity: "#ff8000" becomes 0xff8000ff, giving bytes 255, 128, 0,
            // 255.
            if (s.size() == 7) value = (value << 8) | 0xffu;
            return Color::FromBytes(static_cast<uint8_t>(value >> 24),
                                    static_cast<uint8_t>(value >> 16),
                                    static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
        }
    }
    // Text in other forms, such as "1, 0.5, 0", is read here; "#fff" fails and gives the fallback.
    std::vector<float> f;
    if (!ParseFloats(*v, f) || (f.size() != 3 && f.size() != 4)) return fallback;
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace engine::json
