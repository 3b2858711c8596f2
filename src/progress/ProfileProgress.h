#pragma once

#include <array>
#include <string>
#include <string_view>

#include "progress/LevelManager.h"
#include "progress/OrderedMap.h"
#include "progress/ProfileEntry.h"

namespace tessel {

// "progress": for every mode, the worlds the player has reached and how far into each.
class ProfileProgress : public ProfileEntry {
public:
    enum class Status { LOCKED = 0, UNLOCKED = 1, COMPLETED = 2 };

    // One world's progress. `level` is the index of the first level not yet completed, so a
    // world whose level equals its level count has every level completed.
    struct World {
        Status status = Status::LOCKED;
        int level = 0;

        // Every level of a locked world is locked; otherwise the level at `level` is unlocked,
        // those before it completed and those after it locked.
        Status operator[](int levelIndex) const;
    };

    // One mode's worlds, by world identifier, in the order they were added.
    struct Mode {
        OrderedMap<World> worlds;

        // The stored world, or null when absent or when the identifier is empty.
        World* operator[](std::string_view worldID);
        const World* operator[](std::string_view worldID) const;
    };

    // The rotation mode's first world, open from the start.
    static constexpr const char* INITIAL_ROTATION_WORLD_ID = "rotation-world-01";

    ProfileProgress() { Reset(); }

    // Empty modes, then the configured first basic world ("profile.initialWorldID") and the
    // first rotation world, both unlocked at level 0.
    void Reset() override;
    // Only the worlds in the file: the reset worlds are not added again.
    void Load(const JSONNode& data, int version) override;
    std::vector<std::string> Losses(const JSONNode& data) const override;
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    // The mode's record, or null for a value outside the four modes.
    Mode* operator[](LevelManager::Mode mode);
    const Mode* operator[](LevelManager::Mode mode) const;

    // The stored world when the mode, a non-empty identifier and the record exist; otherwise a
    // locked record at level 0 that is not stored (changing it changes nothing, and it is
    // handed out afresh by the next call).
    World& GetWorld(LevelManager::Mode mode, std::string_view worldID);
    Status GetLevelStatus(LevelManager::Mode mode, std::string_view worldID, int levelIndex);

    // "locked", "unlocked", "completed".
    static engine::Json EncodeStatus(Status status);
    // Exactly "unlocked" or "completed" (case matters); anything else, absent included, is
    // LOCKED.
    static Status DecodeStatus(const JSONNode& node);

private:
    static constexpr size_t MODE_COUNT = 4;
    std::array<Mode, MODE_COUNT> m_modes;
    World m_unstored;  // what GetWorld hands out for a world the profile does not hold
};

}  // namespace tessel
