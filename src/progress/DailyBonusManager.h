#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Instance.h"
#include "progress/DailyBonusTier.h"
#include "startup/ManagerBase.h"

namespace tessel {

class Level;

// The daily bonus: tiers of extra levels, each opened by reaching a level of the normal game and
// then playable once per calendar day. The tiers come from "JSON/DailyBonus.json"; what the
// player has done with each lives in the profile's "dailyBonus" section. Every "now" is the
// engine's wall clock in local time, so a day ends at the player's own midnight.
class DailyBonusManager : public ManagerBase {
public:
    static constexpr const char* PATH = "JSON/DailyBonus.json";

    // The first manager created; cleared when it is freed.
    static inline engine::Instance<DailyBonusManager> instance{"DailyBonusManager"};

    // Raised when a tier opens for the player (never twice for one tier).
    static inline engine::Event<const DailyBonusTier&> OnTierUnlocked;

    DailyBonusManager();
    ~DailyBonusManager() override;

    // Reads the tiers, then opens those whose threshold the player has already reached.
    void Init() override;

    // The tiers in file order.
    const std::vector<DailyBonusTier>& tiers() const { return m_tiers; }
    // The tier whose level is being played; null for none.
    const DailyBonusTier* currentTier() const { return m_currentTier; }
    // Null for an empty identifier or one that names no tier.
    const DailyBonusTier* GetTier(std::string_view id) const;

    // LOCKED for an unknown tier or one the player has not opened; else READY from the moment
    // its next level becomes available, SOLVED before.
    DailyBonusTier::Status GetStatus(std::string_view id) const;
    // Whether any tier is open; whether any tier can be played now. Both true before Init.
    bool IsUnlocked() const;
    bool IsAvailable() const;

    // Makes the tier's next level current in the level manager (daily mode, the tier's world,
    // one level per claim, cycling through the world). Nothing for an unknown tier; nothing,
    // with a warning, when its world is not a daily world with levels. Returns the level.
    const LevelProperties* LoadLevel(std::string_view id);
    // Records today's level of the tier as played: the next one waits for the coming local
    // midnight. Saves the profile. Nothing for an unknown tier.
    void Claim(std::string_view id);

    // Re-evaluates the tiers after a level is solved: each tier whose threshold level the
    // player has now reached opens, is saved and announced. Nothing for a level solved before.
    void OnLevelComplete(bool previouslyCompleted);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A finished level may open a tier or use up today's daily level.
    void ListenToLevelComplete();
    void StopListeningToLevelComplete();

    bool ReadTiers();

    std::vector<DailyBonusTier> m_tiers;
    std::map<std::string, size_t, std::less<>> m_tiersByID;
    const DailyBonusTier* m_currentTier = nullptr;
    bool m_mapBuilt = false;
    engine::Event<Level*, bool>::Token m_levelCompleteToken = 0;
};

}  // namespace tessel
