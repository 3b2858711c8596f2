#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The kind of level being played: each mode has its own worlds, and the rotation mode lets
// pieces turn.
enum class Mode { BASIC = 0, PREMIUM = 1, ROTATION = 2, DAILY = 3 };
inline constexpr size_t MODE_COUNT = 4;
inline constexpr std::array<Mode, MODE_COUNT> ALL_MODES = {Mode::BASIC, Mode::PREMIUM,
                                                           Mode::ROTATION, Mode::DAILY};

// The mode's place in tables indexed by mode (its value).
constexpr size_t ModeIndex(Mode mode) {
    return static_cast<size_t>(mode);
}
// Whether `mode` is one of the four (a value read from outside may be anything).
constexpr bool IsModeValue(Mode mode) {
    return ModeIndex(mode) < MODE_COUNT;
}
// "basic", "premium", "rotation", "daily": the form written in the profile and in analytics.
std::string ModeName(Mode mode);
// "BASIC", "PREMIUM", "ROTATION", "DAILY": the form used in messages.
std::string ModeEnumeratorName(Mode mode);
// The mode named by its lower-case or enumerator name; none for anything else.
std::optional<Mode> TryParseMode(std::string_view text);
// Forgiving: case, blanks, "_", "-" and "'" do not matter, "rotations" and "dailybonus" are
// understood, and anything else (empty text too) is BASIC.
Mode ParseMode(std::string_view text);

}  // namespace tessel
