/*
 * Converts modes to and from text through two name tables, strictly in TryParseMode and leniently
 * in ParseMode.
 */
#include "level/Mode.h"

#include <cctype>

#include "util/Utils.h"

namespace tessel {

namespace {
// Both tables follow the order of the enum values: ModeIndex picks the name, and TryParseMode
// casts a position back to a mode.
constexpr std::array<const char*, MODE_COUNT> MODE_NAMES = {"basic", "premium", "rotation",
                                                            "daily"};
constexpr std::array<const char*, MODE_COUNT> ENUMERATOR_NAMES = {"BASIC", "PREMIUM", "ROTATION",
                                                                  "DAILY"};
}  // namespace

std::string ModeName(Mode mode) {
    // The range check keeps a value from outside the enum from indexing past the table.
    return IsModeValue(mode) ? MODE_NAMES[ModeIndex(mode)] : "basic";
}

std::string ModeEnumeratorName(Mode mode) {
    return IsModeValue(mode) ? ENUMERATOR_NAMES[ModeIndex(mode)] : "BASIC";
}

std::optional<Mode> TryParseMode(std::string_view text) {
    // Lowering a copy lets one table match both spellings, so "DAILY" and "daily" give the same
    // mode.
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < MODE_NAMES.size(); ++i) {
        if (lower == MODE_NAMES[i]) return static_cast<Mode>(i);
    }
    return std::nullopt;
}

Mode ParseMode(std::string_view text) {
    const std::string name = Utils::NormalizedString(text);
    if (name == "rotation" || name == "rotations") return Mode::ROTATION;
    if (name == "premium") return Mode::PREMIUM;
    if (name == "daily" || name == "dailybonus") return Mode::DAILY;
    return Mode::BASIC;
}

}  // namespace tessel
