#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a desktop service reads the game's settings without knowing the game: the launcher
// fills these with reads of the game's configuration. Each read is made when it matters, so a
// setting changed while the game runs takes effect at once. Unset readers give the default.
struct ServiceSettings {
    std::function<bool(std::string_view key, bool defaultValue)> getBool;
    std::function<float(std::string_view key, float defaultValue)> getFloat;
    // The current language's text for a string identifier, filled with one number; nothing
    // when the game has no such text.
    std::function<std::optional<std::string>(std::string_view id, int value)> getText;

    bool Bool(std::string_view key, bool defaultValue) const {
        return getBool ? getBool(key, defaultValue) : defaultValue;
    }
    float Float(std::string_view key, float defaultValue) const {
        return getFloat ? getFloat(key, defaultValue) : defaultValue;
    }
    std::optional<std::string> Text(std::string_view id, int value) const {
        return getText ? getText(id, value) : std::nullopt;
    }
};

}  // namespace platform
