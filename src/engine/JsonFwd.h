#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/Math.h"

// The JSON document type and the settings readers, without the JSON library itself: headers
// include this one and hand documents around by reference; the .cpp files that build or read
// documents include "engine/Json.h", which brings in the whole library.

namespace engine {

// Documents keep their keys in file order.
using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in any JSON the game reads: far beyond anything it writes,
// and shallow enough that a hostile file cannot exhaust the stack.
constexpr int MAX_JSON_DEPTH = 512;

// The message for text nested deeper than MAX_JSON_DEPTH; empty when it is within the limit.
// Strings and comments are skipped, so brackets inside them do not count.
std::string JsonDepthFault(std::string_view text);

// Readers for template settings. Vectors and colours may be written as arrays ([1, 2]) or as
// comma-separated text ("1,2"); anything unreadable gives the fallback.
namespace json {
// A number node as a float; the fallback for anything else, or a number a float cannot hold.
float AsFloat(const Json& value, float fallback);
float Float(const Json& node, const char* key, float fallback);
int Int(const Json& node, const char* key, int fallback);
bool Bool(const Json& node, const char* key, bool fallback);
std::string String(const Json& node, const char* key, const std::string& fallback = {});
Vector2 Vec2(const Json& node, const char* key, Vector2 fallback);
Color Colour(const Json& node, const char* key, Color fallback);
}  // namespace json

}  // namespace engine
