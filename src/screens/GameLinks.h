#pragma once

#include <array>
#include <span>
#include <string>

#include "util/Format.h"

namespace tessel {

// The game screen's and reward popups' way to the string table, the screen fader and the
// reminder notifications, kept in one place.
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

// Plays a sound effect by its identifier, when there is a sound manager.
void PlayEffect(const std::string& id);

namespace GameFade {
void FadeIn(float duration);
void FadeOut(float duration);
// A fade is running.
bool Animating();
}  // namespace GameFade

namespace GameNotifications {
// Reminders the player opened the game from and that have not paid out yet.
int Received();
void Clear();
}  // namespace GameNotifications

}  // namespace tessel
