#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/JSONNode.h"
#include "engine/DateTime.h"
#include "engine/JsonFwd.h"
#include "engine/Math.h"
#include "util/Format.h"

namespace tessel {

// A value stored in a data file that is not in the form its reader expects: a date that is not
// yyyyMMddHHmmss, or a vector component that is not a number.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loading of the packaged JSON resources, and the text forms of values JSON has no type for.
//
// Vectors, rectangles and colours are written as comma-separated text ("1.5,-2"), floats
// rounded to 0.0001 with halves to even. Decoders give the caller's default for an absent node
// or the wrong number of parts and throw DecodeError for a part that is not a number; dates
// give the default for an absent or empty node and throw for text of the wrong form.
class JSONUtils {
public:
    JSONUtils() = delete;

    // 1970-01-01 00:00:00 UTC, the zero of timestamps.
    static constexpr engine::DateTime EPOCH{621'355'968'000'000'000LL, engine::DateTime::Kind::UTC};
    // Components are written rounded to this.
    static constexpr double PRECISION = 1e-4;

    // The packaged document at "JSON/Config.json" (the extension marks the type; the lookup is
    // by "JSON/Config"). A null node when there is no such text resource. Throws
    // JSONParseError for malformed text.
    static JSONNode LoadResource(std::string_view filename);

    // "yyyyMMddHHmmss", no time-zone conversion; the date-time read back has no kind.
    static engine::Json EncodeDate(engine::DateTime value);
    static engine::DateTime DecodeDate(const JSONNode& node, engine::DateTime defaultValue);

    // Seconds since EPOCH in universal time, fractions kept. A value out of the date-time range
    // decodes to the default.
    static engine::Json EncodeTimestamp(engine::DateTime value);
    static engine::DateTime DecodeTimestamp(const JSONNode& node, engine::DateTime defaultValue);

    static engine::Json EncodeVector2(engine::Vector2 value);
    static engine::Vector2 DecodeVector2(const JSONNode& node, engine::Vector2 defaultValue);
    static engine::Json EncodeVector2Int(engine::Vector2Int value);
    static engine::Vector2Int DecodeVector2Int(const JSONNode& node,
                                               engine::Vector2Int defaultValue);
    static engine::Json EncodeVector3(engine::Vector3 value);
    static engine::Vector3 DecodeVector3(const JSONNode& node, engine::Vector3 defaultValue);
    static engine::Json EncodeVector3Int(engine::Vector3Int value);
    static engine::Vector3Int DecodeVector3Int(const JSONNode& node,
                                               engine::Vector3Int defaultValue);
    // As the Euler angles in degrees; an absent node or one with the wrong part count decodes
    // to the identity.
    static engine::Json EncodeQuaternion(engine::Quaternion value);
    static engine::Quaternion DecodeQuaternion(const JSONNode& node);
    static engine::Json EncodeRect(engine::Rect value);
    static engine::Rect DecodeRect(const JSONNode& node, engine::Rect defaultValue);
    static engine::Json EncodeColor(engine::Color value);
    static engine::Color DecodeColor(const JSONNode& node, engine::Color defaultValue);

    // A plain value as a node: null, booleans and numbers as themselves (64-bit integers become
    // doubles), arrays of those and of strings as arrays, anything else as its text. The
    // templates name the document type through J, so they are only compiled where the caller
    // has the whole JSON library.
    static engine::Json GetJSON(std::nullptr_t);
    static engine::Json GetJSON(bool value);
    static engine::Json GetJSON(float value);
    static engine::Json GetJSON(double value);
    static engine::Json GetJSON(const char* value);
    static engine::Json GetJSON(std::string_view value);
    static engine::Json GetJSON(const std::string& value);
    template <std::integral T, class J = engine::Json>
    static J GetJSON(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return J(value);
        } else if constexpr (std::is_same_v<T, char> || std::is_unsigned_v<T>) {
            return J(Format("{0}", value));
        } else if constexpr (sizeof(T) <= 4) {
            return J(static_cast<int32_t>(value));
        } else {
            return J(static_cast<double>(value));
        }
    }
    template <class T, class J = engine::Json>
    static J GetJSON(const std::vector<T>& values) {
        static_assert(
            std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>,
            "arrays of booleans, numbers or strings only");
        J array = J::array();
        for (const auto& v : values)
            array.push_back(GetJSON(static_cast<T>(v)));
        return array;
    }
    // Anything else with a text form of its own.
    template <class T, class J = engine::Json>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    static J GetJSON(const T& value) { return J(value.ToString()); }

    // JSON text of a document, indented by `indent` blanks (the profile uses 4), or on one line
    // for -1. Text that is not valid UTF-8 is written with replacement characters.
    static std::string ToText(const engine::Json& node, int indent = 4);
};

}  // namespace tessel
