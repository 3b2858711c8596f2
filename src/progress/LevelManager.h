#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Instance.h"
#include "level/LevelProperties.h"
#include "level/Mode.h"
#include "level/WorldProperties.h"
#include "startup/ManagerBase.h"

namespace tessel {

// Knows every world of every mode, which world and level is current, and how levels and worlds
// unlock. Reads the four worlds files once in Init; records solved levels in the player's
// profile (three stars each) and opens worlds as stars are earned.
class LevelManager : public ManagerBase {
public:
    // The mode lives with the level (level/Mode.h); these names stay for callers at hand.
    using Mode = tessel::Mode;
    static constexpr size_t MODE_COUNT = tessel::MODE_COUNT;

    // The worlds file of each mode, by mode value.
    static constexpr std::array<const char*, MODE_COUNT> PATHS = {
        "JSON/Levels/Basic/Levels.json", "JSON/Levels/Premium/Levels.json",
        "JSON/Levels/Rotation/Levels.json", "JSON/Levels/Daily/Levels.json"};

    // Every solved level is worth this many stars; there is no grading.
    static constexpr int STARS_PER_LEVEL = 3;

    // A saved current position (see PushState).
    struct State {
        Mode mode = Mode::BASIC;
        const WorldProperties* world = nullptr;
        std::shared_ptr<const LevelProperties> level;
    };

    // The one manager; set when it is created, cleared when it is freed.
    static inline engine::Instance<LevelManager> instance{"LevelManager"};

    LevelManager();
    ~LevelManager() override;

    // Reads the worlds of every mode and opens the worlds the player's stars already reach.
    void Init() override;
    // Going to the background (a hidden browser tab, a minimised window) saves the profile:
    // a page may be closed or killed from there without another word.
    void OnApplicationPause(bool paused) override;

    // --- the current position ---

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    // The current world; null for none. Points into the manager's own world lists.
    const WorldProperties* world() const { return m_world; }
    void SetWorld(const WorldProperties* world) { m_world = world; }
    // The current level; null for none. Stays valid until another level becomes current.
    const LevelProperties* level() const { return m_level.get(); }
    // Makes a copy of `level` current (a generated level, say); null clears it.
    void SetLevel(const LevelProperties* level);

    // The current mode of the level manager, or BASIC when there is none (tools without a scene).
    static Mode CurrentMode() { return instance ? instance->m_mode : Mode::BASIC; }

    // --- worlds ---

    // The worlds of the current mode, in file order.
    const std::vector<WorldProperties>& worlds() const { return Worlds(m_mode); }
    const std::vector<WorldProperties>& Worlds(Mode mode) const;
    // The world with that identifier in that mode, or null.
    const WorldProperties* GetWorld(Mode mode, std::string_view worldID) const;

    // --- moving through the levels ---

    // Makes the level at `index` of the current world current and returns it. Null, with the
    // current level unchanged, without a current world or for an index outside it. A level file
    // that cannot be read plays as the default level, with a warning.
    const LevelProperties* LoadLevel(int index);
    // The same after making the mode and the world with that identifier current. An identifier
    // that names no world of the mode changes nothing and gives null, with a warning.
    const LevelProperties* LoadLevel(Mode mode, std::string_view worldID, int index);
    // The next level of the world, else level 0 of the next world of the mode (locked or not);
    // null, with nothing changed, after the last level of the last world.
    const LevelProperties* LoadNextLevel();
    // The first level not yet completed of the last unlocked world, looking at the basic worlds,
    // then premium, then rotation. False, with nothing changed, when no world is unlocked.
    bool LoadMostAdvancedLevel();
    // The same within one mode; the mode's first level when none of its worlds is open.
    bool LoadMostAdvancedLevel(Mode mode);

    // --- progress ---

    // Records the current level as solved: three stars, one more level completed, the world's
    // progress moved on (completed after its last level), worlds opened, profile saved. False
    // for a level solved before, which earns nothing, and without a current level. A daily
    // level earns its stars but counts as no completed level and gives false; the daily bonus
    // keeps the tier's own progress.
    bool UnlockNextLevel();
    // Opens (at their first level) the worlds of every mode whose star threshold the player's
    // stars reach. Never locks a world. True when a world was opened. Does not save.
    bool UnlockWorlds();
    // Whether the current level was solved before; always false in the daily mode.
    bool IsCurrentLevelComplete() const;

    // Keeps the current position, for a detour (a daily-bonus level from the normal flow).
    void PushState();
    // Returns to the last kept position; false, with nothing changed, when none is kept.
    bool PopState();
    size_t StateCount() const { return m_states.size(); }

    // --- mode names (see level/Mode.h) ---

    static std::string ModeName(Mode mode) { return tessel::ModeName(mode); }
    static std::string ModeEnumeratorName(Mode mode) { return tessel::ModeEnumeratorName(mode); }
    static std::optional<Mode> TryParseMode(std::string_view text) {
        return tessel::TryParseMode(text);
    }
    static constexpr size_t ModeIndex(Mode mode) { return tessel::ModeIndex(mode); }
    static Mode ParseMode(std::string_view text) { return tessel::ParseMode(text); }

private:
    // Builds the world lists of every mode; a mode whose file cannot be read keeps the worlds
    // read before the fault and the others load normally.
    void Load();
    void LoadMode(Mode mode);
    // Warns about each level file of the world that cannot be read.
    void CheckLevels(Mode mode, const WorldProperties& world) const;
    // Whether the level of the current world at `index` has been solved: the world's record
    // has moved past it.
    bool IsSolved(int index) const;

    Mode m_mode = Mode::BASIC;
    const WorldProperties* m_world = nullptr;
    std::shared_ptr<const LevelProperties> m_level;
    std::array<std::vector<WorldProperties>, MODE_COUNT> m_worlds;
    std::array<std::map<std::string, size_t, std::less<>>, MODE_COUNT> m_worldsByID;
    std::vector<State> m_states;
};

}  // namespace tessel
