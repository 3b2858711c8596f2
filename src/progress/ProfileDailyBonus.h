#pragma once

#include <string_view>

#include "progress/OrderedMap.h"
#include "progress/ProfileEntry.h"

namespace tessel {

// "dailyBonus": the state of every daily-bonus tier the player has met, by tier identifier.
class ProfileDailyBonus : public ProfileEntry {
public:
    struct Tier {
        bool unlocked = false;
        // How often the tier was claimed; the level to play is this modulo the world's levels.
        int level = 0;
        // When the tier's next level can be played; tick 0 for "now".
        engine::DateTime nextAvailable;
    };

    ProfileDailyBonus() { Reset(); }

    // No tiers.
    void Reset() override;
    void Load(const JSONNode& data, int version) override;
    std::vector<std::string> Losses(const JSONNode& data) const override;
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    // The stored tier, or null.
    Tier* operator[](std::string_view tierID) { return m_tiers.Find(tierID); }
    const Tier* operator[](std::string_view tierID) const { return m_tiers.Find(tierID); }
    // Adds the tier or replaces the stored one.
    Tier& SetTier(std::string_view tierID, Tier tier) {
        return m_tiers.Set(tierID, std::move(tier));
    }
    const OrderedMap<Tier>& tiers() const { return m_tiers; }

private:
    OrderedMap<Tier> m_tiers;
};

}  // namespace tessel
