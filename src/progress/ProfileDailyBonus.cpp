/*
 * Holds the daily-bonus tiers in the order they were first added and converts them to and from the
 * profile's JSON. Profile::ReadDocument can ask Losses about a node before Load replaces the tiers
 * with what that node holds.
 */
#include "progress/ProfileDailyBonus.h"

#include "data/JSONUtils.h"
#include "engine/Json.h"

namespace tessel {

// Pointers handed out earlier by operator[] are invalid after this.
void ProfileDailyBonus::Reset() {
    m_tiers.Clear();
}

void ProfileDailyBonus::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    // Filled apart and moved in at the end, so an exception midway leaves the stored tiers as they
    // were.
    OrderedMap<Tier> tiers;
    if (data.IsObject()) {
        for (const auto& entry : data) {
            Tier tier;
            tier.unlocked = entry.value["unlocked"].AsBool();
            tier.level = entry.value["level"].AsInt();
            tier.nextAvailable =
                JSONUtils::DecodeDate(entry.value["nextAvailable"], engine::DateTime());
            tiers.Set(entry.key, tier);
        }
    }
    m_tiers = std::move(tiers);
}

std::vector<std::string> ProfileDailyBonus::Losses(const JSONNode& data) const {
    if (!data.Exists()) return {};
    if (!data.IsObject()) return {key()};
    std::vector<std::string> losses;
    for (const auto& entry : data) {
        const JSONNode level = entry.value["level"];
        // Text such as "12" passes as a level, while "12a" gets the tier reported.
        if (!entry.value.IsObject() || (level.Exists() && !ReadsAsNumber(level)))
            losses.push_back(key() + "." + std::string(entry.key));
    }
    return losses;
}

engine::Json ProfileDailyBonus::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    for (const auto& [id, tier] : m_tiers) {
        engine::Json record = engine::Json::object();
        record["unlocked"] = tier.unlocked;
        record["level"] = tier.level;
        record["nextAvailable"] = JSONUtils::EncodeDate(tier.nextAvailable);
        node[id] = std::move(record);
    }
    return node;
}

const std::string& ProfileDailyBonus::key() const {
    static const std::string KEY = "dailyBonus";
    return KEY;
}

}  // namespace tessel
