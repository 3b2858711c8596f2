/*
 * Reads the gift packs, draws prizes by weight and pays their hints into the profile. Drawing and
 * awarding are separate: GetPack finds a pack, GetRandomItem returns a pointer to one of its
 * items, and Award takes that pointer. The packs must therefore not be read again between draw and
 * award.
 */
#include "progress/GachaManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "data/Config.h"
#include "data/JSONUtils.h"
#include "engine/Log.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

// The upper bound is the number of levels over all modes, daily ones included: worlds of 20 and 30
// levels make it 50, and a setting of 80 comes back as 50. The worlds must be loaded before the
// call for this bound to apply.
int GachaManager::LevelsPerGacha() {
    constexpr int DEFAULT_LEVELS_PER_GACHA = 0;  // held at 1 by the clamp below
    int shipped = 0;
    if (const LevelManager* levels = LevelManager::instance) {
        for (size_t mode = 0; mode < LevelManager::MODE_COUNT; ++mode) {
            for (const WorldProperties& world :
                 levels->Worlds(static_cast<LevelManager::Mode>(mode)))
                shipped = Utils::SaturatingAdd(shipped, static_cast<int>(world.GetLevels().size()));
        }
    }
    // Without the worlds, a bound that leaves room for the sums made with it.
    if (shipped <= 0) shipped = 1'000'000;
    // The bound is at least 1 by now, so the range is never upside down.
    return Config::instance->GetClampedValue("game.levelsPerGacha", DEFAULT_LEVELS_PER_GACHA, 1,
                                             shipped);
}

const GachaItem* GachaPack::GetRandomItem() const {
    std::vector<const GachaItem*> candidates;
    candidates.reserve(items.size());
    for (const GachaItem& item : items)
        candidates.push_back(&item);
    // With weights 70, 20 and 10 the second item comes up 20 times in 100. The draw works on
    // pointers, so the result is the pack's own item, not a copy.
    return Utils::GetRandomElementByWeight(candidates,
                                           [](const GachaItem* item) { return item->chance; });
}

GachaManager::GachaManager() {
    if (!instance) instance = this;
}

GachaManager::~GachaManager() {
    if (instance == this) instance = nullptr;
}

void GachaManager::Init() {
    m_packs.Clear();
    try {
        const JSONNode root = JSONUtils::LoadResource(PATH);
        if (root == nullptr) throw std::runtime_error("there is no such file");
        const JSONNode list = root["packs"];
        if (!list.IsObject()) throw std::runtime_error("there is no \"packs\" object");
        for (const auto& [key, json] : list) {
            const std::string id(key);
            if (m_packs.Contains(id))
                throw std::runtime_error(Format("the pack '{0}' is listed twice", id));
            GachaPack pack;
            pack.visual = json["visual"].Value();
            for (const auto& entry : json["items"]) {
                const JSONNode item = entry.value;
                // A weight below 0 would upset the draw of every other prize.
                pack.items.push_back(
                    GachaItem{item["id"].Value(), item["hints"].AsInt(),
                              static_cast<float>(std::max(0, item["chance"].AsInt()))});
            }
            // A short pack is still stored. With no items at all its draw gives null, which Award
            // ignores.
            if (pack.items.size() < MIN_ITEMS_PER_PACK) {
                engine::Log::Warning(Format("The gift pack '{0}' has {1} prizes; a gift shows {2}",
                                            id, pack.items.size(), MIN_ITEMS_PER_PACK));
            }
            // Stored only once complete, so a fault in a later pack leaves whole packs behind.
            m_packs.Set(id, std::move(pack));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(Format("Could not read the gift packs from {0}: {1}", PATH, e.what()));
        return;
    }
    if (!m_packs.Contains(PROGRESS_PACK_ID)) {
        engine::Log::Warning(
            Format("{0} has no pack \"{1}\" for the gifts of progress", PATH, PROGRESS_PACK_ID));
    }
    m_initialized = true;
}

// An empty identifier is an ordinary case: a daily tier without a "gachaPack" text has one.
const GachaPack* GachaManager::GetPack(std::string_view id) const {
    return id.empty() ? nullptr : m_packs.Find(id);
}

void GachaManager::Award(const GachaItem* item) {
    if (!item) return;
    ProfilePlayer& player = Profile::instance->player();
    player.GrantHints(item->hints);
    Profile::instance->Save();
    // Raised last, so listeners find the hints already added and saved.
    OnItemAwarded.Raise(*item);
}

}  // namespace tessel
