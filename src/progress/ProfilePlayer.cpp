/*
 * Holds the player's counters and consent flag, and moves them to and from JSON. Reset, Load and
 * GrantHints write the counters through the setters, which is where the lower bound of 0 is kept,
 * so a negative number in the profile or the configuration is stored as 0. Losses inspects the
 * same JSON without changing the object.
 */
#include "progress/ProfilePlayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/Config.h"
#include "engine/Json.h"

namespace tessel {

namespace {
constexpr int DEFAULT_INITIAL_HINTS = 5;
}

void ProfilePlayer::Reset() {
    SetStars(0);
    SetHints(Config::instance->GetValue("profile.initialHints", DEFAULT_INITIAL_HINTS));
    SetLevelsCompleted(0);
    m_consentGranted = false;
}

void ProfilePlayer::Load(const JSONNode& data, int /*version*/) {
    // A null section leaves the current values standing, which after construction are those of
    // Reset.
    if (data == nullptr) return;
    SetStars(data["stars"].AsInt());
    SetHints(data["hints"].AsInt());
    SetLevelsCompleted(data["levelsCompleted"].AsInt());
    m_consentGranted = data["consentGranted"].AsBool();
}

std::vector<std::string> ProfilePlayer::Losses(const JSONNode& data) const {
    if (!data.Exists()) return {};
    if (!data.IsObject()) return {key()};
    std::vector<std::string> losses;
    for (const char* field : {"stars", "hints", "levelsCompleted"}) {
        // A missing field is no loss; one that is present but does not read as a number is
        // reported by its path, such as "player.hints".
        if (data[field].Exists() && !ReadsAsNumber(data[field]))
            losses.push_back(key() + "." + field);
    }
    return losses;
}

engine::Json ProfilePlayer::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    node["stars"] = m_stars;
    node["hints"] = m_hints;
    node["levelsCompleted"] = m_levelsCompleted;
    node["consentGranted"] = m_consentGranted;
    return node;
}

const std::string& ProfilePlayer::key() const {
    static const std::string KEY = "player";
    return KEY;
}

void ProfilePlayer::SetStars(int stars) {
    m_stars = std::max(0, stars);
}

void ProfilePlayer::SetHints(int hints) {
    m_hints = std::max(0, hints);
}

void ProfilePlayer::GrantHints(int count) {
    // The sum is taken in 64 bits because int could overflow: 2147483647 plus 1 gives 2147483648,
    // which is cut back to 2147483647. Only the upper end needs cutting before the cast, since
    // m_hints is at least 0 and the sum then cannot fall below int's minimum. With 3 hints and a
    // count of -5 the sum is -2, and SetHints stores 0.
    const int64_t sum = static_cast<int64_t>(m_hints) + count;
    SetHints(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

void ProfilePlayer::SetLevelsCompleted(int levels) {
    m_levelsCompleted = std::max(0, levels);
}

}  // namespace tessel
