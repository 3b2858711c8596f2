#pragma once

#include <cstdint>
#include <string>

#include "data/JSONNode.h"
#include "progress/LevelManager.h"

namespace tessel {

// One daily-bonus tier as "JSON/DailyBonus.json" describes it: it opens when the player reaches
// its threshold level, then offers one level a day from its own world of daily levels, each
// followed by its gift pack. Never changed after loading.
struct DailyBonusTier {
    enum class Status {
        LOCKED = 0,  // the threshold level is not reached yet
        SOLVED = 1,  // today's level is claimed; the next one comes at local midnight
        READY = 2,   // a level can be played now
    };

    // The level whose reaching opens the tier.
    struct UnlockThreshold {
        LevelManager::Mode mode = LevelManager::Mode::BASIC;
        std::string world;
        int32_t levelIndex = 0;
    };

    std::string id;
    std::string name;       // string-table key of the display name
    std::string world;      // world of the daily mode that holds the tier's levels
    std::string gachaPack;  // gift pack awarded after the tier's level
    UnlockThreshold unlockThreshold;

    // Reads a member of "tiers"; missing texts read as empty, numbers as 0, the mode as BASIC.
    static DailyBonusTier FromJSON(std::string id, const JSONNode& json) {
        DailyBonusTier tier;
        tier.id = std::move(id);
        tier.name = json["name"].Value();
        tier.world = json["world"].Value();
        tier.gachaPack = json["gachaPack"].Value();
        const JSONNode threshold = json["unlockThreshold"];
        tier.unlockThreshold.mode = LevelManager::ParseMode(threshold["mode"].Value());
        tier.unlockThreshold.world = threshold["world"].Value();
        tier.unlockThreshold.levelIndex = threshold["level"].AsInt();
        return tier;
    }
};

}  // namespace tessel
