#pragma once

#include <array>
#include <span>
#include <string>

#include "util/Format.h"

namespace tessel {

// The game screen's and reward popups' way to the string table and the sound effects, kept in
// one place.
namespace GameStrings {
// The text of `key` in the player's language.
std::string Get(const std::string& key);
// The text of `key` filled with the arguments; as written when its placeholders do not fit.
std::string FormatList(const std::string& key, std::span<const FormatArg> args);
template <class... Args>
std::string Format(const std::string& key, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(key, list);
}
}  // namespace GameStrings

namespace GameSettings {
// Newly solved levels per gift pack, "game.levelsPerGacha" read as the configuration gives it
// (no entry reads 0) and held to at least 1, the same for the popup's bar and the screen.
int LevelsPerGacha();
}  // namespace GameSettings

// Plays a sound effect by its identifier, when there is a sound manager.
void PlayEffect(const std::string& id);

}  // namespace tessel
