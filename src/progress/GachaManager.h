#pragma once

#include <string_view>

#include "engine/Event.h"
#include "engine/Instance.h"
#include "progress/GachaPack.h"
#include "progress/OrderedMap.h"
#include "startup/ManagerBase.h"

namespace tessel {

// The gift packs of "JSON/Gacha.json" by identifier ("progress" every few solved levels, one
// per daily-bonus tier), and the award of a drawn prize to the player.
class GachaManager : public ManagerBase {
public:
    static constexpr const char* PATH = "JSON/Gacha.json";
    // The pack opened every few newly solved levels; the game relies on it.
    static constexpr const char* PROGRESS_PACK_ID = "progress";
    // The gift popup shows the drawn prize beside two others of its pack.
    static constexpr size_t MIN_ITEMS_PER_PACK = 3;

    // The first manager created; cleared when it is freed.
    static inline engine::Instance<GachaManager> instance{"GachaManager"};

    // "game.levelsPerGacha": how many solved levels earn a progress pack, from 1 to the number of
    // shipped levels (a larger setting is clamped with a warning).
    static int LevelsPerGacha();

    // Raised after every award.
    static inline engine::Event<const GachaItem&> OnItemAwarded;

    GachaManager();
    ~GachaManager() override;

    void Init() override;

    // Null for an empty identifier or one that names no pack.
    const GachaPack* GetPack(std::string_view id) const;
    const OrderedMap<GachaPack>& packs() const { return m_packs; }

    // Adds the prize's hints to the player's, saves the profile and raises OnItemAwarded.
    // Nothing for no prize.
    void Award(const GachaItem* item);

private:
    OrderedMap<GachaPack> m_packs;
};

}  // namespace tessel
