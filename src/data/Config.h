#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "data/JSONNode.h"
#include "engine/Instance.h"
#include "engine/Math.h"

namespace tessel {

// The game's tuning settings, read once at start-up from "JSON/Config.json". Nested objects
// flatten into dotted keys ({"ads": {"banners": {"minimumLevel": 3}}} is
// "ads.banners.minimumLevel"); keys beginning with "#" or "//" are comments and are skipped
// with everything below them, and so are nulls.
//
// Every read names its own default, used when the file lacks the key. A present value is
// converted to the requested type once and kept, so later reads of that type get the same value
// whatever default they pass; a value of the wrong kind ("initialHints": "lots") gives the
// default, with a warning naming the key the first time.
class Config {
public:
    // The game's settings file, read at start-up.
    static constexpr const char* RESOURCE = "JSON/Config.json";

    // The seven types a setting can be read as.
    using Value = std::variant<int, std::string, float, bool, engine::Vector2, engine::Vector3,
                               engine::Color>;
    template <class T>
    static constexpr bool IS_SUPPORTED =
        std::is_same_v<T, int> || std::is_same_v<T, std::string> || std::is_same_v<T, float> ||
        std::is_same_v<T, bool> || std::is_same_v<T, engine::Vector2> ||
        std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Color>;

    // The settings in memory, made on first use; always there, so it never stops the game.
    static Config* Made();
    static inline engine::Instance<Config> instance{"Config", &Config::Made};

    // Forgets every setting and every converted value.
    void Reset();
    // Reset, then read the resource. False (and an empty store) when it is missing or malformed.
    bool Load(std::string_view path);
    // Adds the settings of a document; false for an absent or null node.
    bool ParseConfig(const JSONNode& root);
    // Adds the settings of JSON text; false for an empty text or one that cannot be read.
    bool ParseConfig(std::string_view text);
    bool ParseConfig(const char* text) { return ParseConfig(std::string_view(text ? text : "")); }

    // int, std::string, float, bool, Vector2, Vector3 or Color; other types do not compile.
    template <class T>
    T GetValue(std::string_view key, T defaultValue) {
        static_assert(IS_SUPPORTED<T>,
                      "Config holds int, std::string, float, bool, Vector2, Vector3 and Color");
        auto& cache = m_typedValues[std::type_index(typeid(T))];
        if (auto it = cache.find(key); it != cache.end()) return std::get<T>(it->second);
        const auto raw = m_rawValues.find(key);
        if (raw == m_rawValues.end()) return defaultValue;
        T value{};
        if (!OfKind<T>(raw->second) || !Convert(raw->second, value)) {
            WarnWrongType(key, TypeName<T>());
            return defaultValue;
        }
        cache.emplace(std::string(key), Value(std::in_place_type<T>, value));
        return value;
    }
    // A whole-number setting kept within [min, max]: a value beyond (2147483647, 1e308 where the
    // game adds to it) is clamped, with a warning naming the setting the first time.
    int GetClampedValue(std::string_view key, int defaultValue, int min, int max);
    std::string GetValue(std::string_view key, const char* defaultValue) {
        return GetValue<std::string>(key, defaultValue ? defaultValue : "");
    }

    // Every element of an array setting converted; nothing when the key is missing, the setting
    // is not an array or an element cannot be converted.
    template <class T>
    std::optional<std::vector<T>> GetArray(std::string_view key) {
        static_assert(IS_SUPPORTED<T>,
                      "Config holds int, std::string, float, bool, Vector2, Vector3 and Color");
        auto& cache = m_typedArrays[std::type_index(typeid(T))];
        if (auto it = cache.find(key); it != cache.end())
            return std::get<std::vector<T>>(it->second);
        const auto raw = m_rawValues.find(key);
        if (raw == m_rawValues.end() || !raw->second.IsArray()) return std::nullopt;
        std::vector<T> values(raw->second.Count());
        for (size_t i = 0; i < values.size(); ++i) {
            T value{};
            if (!Convert(raw->second[i], value)) return std::nullopt;
            values[i] = std::move(value);
        }
        cache.emplace(std::string(key), ArrayValue(std::in_place_type<std::vector<T>>, values));
        return values;
    }

    // Whether the file has the key (for start-up checks of settings that must be present).
    bool HasKey(std::string_view key) const { return m_rawValues.find(key) != m_rawValues.end(); }
    size_t Count() const { return m_rawValues.size(); }

private:
    using ArrayValue = std::variant<std::vector<int>, std::vector<std::string>, std::vector<float>,
                                    std::vector<bool>, std::vector<engine::Vector2>,
                                    std::vector<engine::Vector3>, std::vector<engine::Color>>;
    template <class V>
    using KeyMap = std::map<std::string, V, std::less<>>;

    Config() { Reset(); }
    template <class T>
    static constexpr const char* TypeName() {
        if constexpr (std::is_same_v<T, int>) return "a whole number";
        if constexpr (std::is_same_v<T, std::string>) return "text";
        if constexpr (std::is_same_v<T, float>) return "a number";
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        if constexpr (std::is_same_v<T, engine::Vector2>) return "two numbers";
        if constexpr (std::is_same_v<T, engine::Vector3>) return "three numbers";
        return "a colour";
    }
    // Whether a single setting is of the kind asked for: a number (or text that reads as one)
    // for numbers, true or false for switches, no array or object for text. Vectors and colours
    // say so in their own conversion.
    template <class T>
    static bool OfKind(const JSONNode& node) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) return IsNumeric(node);
        if constexpr (std::is_same_v<T, bool>) return IsSwitch(node);
        if constexpr (std::is_same_v<T, std::string>) return IsScalar(node);
        return true;
    }
    static bool IsNumeric(const JSONNode& node);
    static bool IsSwitch(const JSONNode& node);
    static bool IsScalar(const JSONNode& node);
    // A setting the game cannot use is told once, by name, and its default taken.
    void WarnWrongType(std::string_view key, const char* wanted);
    void ParseSection(const JSONNode& node, const std::string& prefix);
    // False when the conversion raised an error.
    static bool Convert(const JSONNode& node, int& out);
    static bool Convert(const JSONNode& node, std::string& out);
    static bool Convert(const JSONNode& node, float& out);
    static bool Convert(const JSONNode& node, bool& out);
    static bool Convert(const JSONNode& node, engine::Vector2& out);
    static bool Convert(const JSONNode& node, engine::Vector3& out);
    static bool Convert(const JSONNode& node, engine::Color& out);

    KeyMap<JSONNode> m_rawValues;
    std::map<std::type_index, KeyMap<Value>> m_typedValues;
    std::map<std::type_index, KeyMap<ArrayValue>> m_typedArrays;
    std::set<std::string, std::less<>> m_warnedKeys;
};

}  // namespace tessel
