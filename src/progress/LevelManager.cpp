/*
 * Keeps the current position (mode, world, level), loads levels from it, and turns solved levels
 * into stars, world progress and opened worlds. For each mode Load fills a list of worlds and an
 * index from identifier to list position; the current world and the kept states point straight
 * into those lists, so Load drops them first. The ways of moving on all end in LoadLevel(int),
 * which works on the current world, so the others choose the world before calling it. Progress is
 * held in the profile, which must exist before Init.
 */
#include "progress/LevelManager.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "data/JSONUtils.h"
#include "engine/Log.h"
#include "progress/Profile.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// The profile's record of a world, added locked at level 0 when the profile has none.
ProfileProgress::World& StoredWorld(LevelManager::Mode mode, const std::string& worldID) {
    ProfileProgress::Mode* record = Profile::instance->progress()[mode];
    // Callers pass only checked modes or those of ALL_MODES, so this marks an error in the code,
    // not in the data.
    if (!record) throw std::logic_error("no such mode");
    return record->worlds.GetOrAdd(worldID);
}
}  // namespace

LevelManager::LevelManager() {
    // The newest manager takes over here, and the test in the destructor keeps an older one from
    // clearing its pointer.
    instance = this;
}

LevelManager::~LevelManager() {
    if (instance == this) instance = nullptr;
}

void LevelManager::OnApplicationPause(bool paused) {
    // Until Init has run, the profile is left alone.
    if (paused && initialized()) Profile::instance->Save(true);
}

void LevelManager::Init() {
    m_states.clear();
    Load();
    // Reached even when a mode could not be read, because Load turns such a fault into a warning.
    m_initialized = true;
}

void LevelManager::Load() {
    // The lists are rebuilt, so nothing may point into the old ones.
    m_world = nullptr;
    m_level.reset();
    m_states.clear();
    // Each mode has its own try block, so a broken file costs only the rest of its own worlds.
    for (const Mode mode : ALL_MODES) {
        m_worlds[ModeIndex(mode)].clear();
        m_worldsByID[ModeIndex(mode)].clear();
        try {
            LoadMode(mode);
        } catch (const std::exception& e) {
            engine::Log::Warning(Format("Failed to load levels for mode '{0}': {1}",
                                        ModeEnumeratorName(mode), e.what()));
        }
    }
}

void LevelManager::LoadMode(Mode mode) {
    const size_t m = ModeIndex(mode);
    const JSONNode root = JSONUtils::LoadResource(PATHS[m]);
    if (root == nullptr) throw std::runtime_error(Format("there is no file {0}", PATHS[m]));
    const JSONNode list = root["worlds"];
    if (!list.IsArray()) throw std::runtime_error(Format("{0} has no \"worlds\" list", PATHS[m]));
    // Filled in place, so later worlds never move the earlier ones the maps point at.
    m_worlds[m].reserve(list.Count());
    for (const auto& entry : list) {
        if (!entry.value.IsObject()) {
            throw std::runtime_error(
                Format("world {0} is not an object", static_cast<int>(m_worlds[m].size())));
        }
        WorldProperties world(entry.value);
        // The index equals the world's place in the list, which LoadNextLevel relies on to find
        // the one after it.
        world.SetIndex(static_cast<int32_t>(m_worlds[m].size()));
        if (world.GetId().empty()) {
            throw std::runtime_error(
                Format("world {0} has no \"id\"", static_cast<int>(m_worlds[m].size())));
        }
        if (m_worldsByID[m].contains(world.GetId())) {
            throw std::runtime_error(Format("the world '{0}' is listed twice", world.GetId()));
        }
        CheckLevels(mode, world);
        // The size before push_back is the slot the world is about to take. The entry must be made
        // first, since the move below takes the identifier out of `world`.
        m_worldsByID[m].emplace(world.GetId(), m_worlds[m].size());
        m_worlds[m].push_back(std::move(world));
    }
    // Covers the lists of all modes, so it also opens worlds kept from a mode that failed earlier
    // in the loop.
    UnlockWorlds();
}

// Reads each file only to see whether it loads and drops the result, so faults show at startup
// instead of when a player gets there. The world is kept either way.
void LevelManager::CheckLevels(Mode mode, const WorldProperties& world) const {
    for (const std::string& path : world.GetLevels()) {
        std::string error;
        if (path.empty()) {
            error = "no level file named";
        } else if (LevelProperties::TryLoad(path, &error)) {
            continue;
        }
        engine::Log::Warning(Format("Level '{0}' of world '{1}' ({2}) cannot be read: {3}", path,
                                    world.GetId(), ModeEnumeratorName(mode), error));
    }
}

void LevelManager::SetLevel(const LevelProperties* level) {
    // The copy is made before the old level is let go, so passing the current level itself works.
    m_level = level ? std::make_shared<const LevelProperties>(*level) : nullptr;
}

const std::vector<WorldProperties>& LevelManager::Worlds(Mode mode) const {
    // Gives a value outside the enumeration something lasting to refer to.
    static const std::vector<WorldProperties> NONE;
    return IsModeValue(mode) ? m_worlds[ModeIndex(mode)] : NONE;
}

const WorldProperties* LevelManager::GetWorld(Mode mode, std::string_view worldID) const {
    if (!IsModeValue(mode)) return nullptr;
    const auto& byID = m_worldsByID[ModeIndex(mode)];
    const auto found = byID.find(worldID);
    // The index holds positions, not pointers; the pointer returned is good until the next Load.
    return found == byID.end() ? nullptr : &m_worlds[ModeIndex(mode)][found->second];
}

const LevelProperties* LevelManager::LoadLevel(int index) {
    // A negative index must be caught before the casts below, which would turn it into a huge
    // number.
    if (!m_world || index < 0) return nullptr;
    const auto& paths = m_world->GetLevels();
    if (static_cast<size_t>(index) >= paths.size() || paths[static_cast<size_t>(index)].empty())
        return nullptr;
    const std::string& path = paths[static_cast<size_t>(index)];
    std::string error;
    std::optional<LevelProperties> loaded = LevelProperties::TryLoad(path, &error);
    if (!loaded) {
        engine::Log::Warning(Format("Level '{0}' of world '{1}' ({2}) cannot be read: {3}", path,
                                    m_world->GetId(), ModeEnumeratorName(m_mode), error));
        // A default level stands in, so null from this method means there is no such level, not
        // that its file is broken.
        loaded.emplace();
    }
    loaded->SetIndex(index);
    m_level = std::make_shared<const LevelProperties>(std::move(*loaded));
    return m_level.get();
}

const LevelProperties* LevelManager::LoadLevel(Mode mode, std::string_view worldID, int index) {
    const WorldProperties* world = GetWorld(mode, worldID);
    if (!world) {
        engine::Log::Warning(Format("There is no world '{0}' in mode '{1}'", std::string(worldID),
                                    ModeEnumeratorName(mode)));
        return nullptr;
    }
    // From here the new mode and world stay, even if the index is then refused and the old level
    // remains current.
    m_mode = mode;
    m_world = world;
    return LoadLevel(index);
}

const LevelProperties* LevelManager::LoadNextLevel() {
    if (!m_world || !m_level) return nullptr;
    // In a world of 10 levels, index 8 leads to 9, and index 9 goes on to level 0 of the next
    // world.
    const int next = m_level->GetIndex() + 1;
    if (next < static_cast<int>(m_world->GetLevels().size())) return LoadLevel(next);
    const auto& list = Worlds(m_mode);
    // The world's index counts within the list of its own mode, so the current mode and world must
    // belong together.
    const size_t nextWorld = static_cast<size_t>(m_world->GetIndex()) + 1;
    if (nextWorld >= list.size()) return nullptr;
    const WorldProperties* previous = m_world;
    m_world = &list[nextWorld];
    const LevelProperties* level = LoadLevel(0);
    if (!level) m_world = previous;  // a world without levels: stay where we were
    return level;
}

bool LevelManager::LoadMostAdvancedLevel() {
    ProfileProgress& progress = Profile::instance->progress();
    for (const Mode mode : {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION}) {
        const auto& list = Worlds(mode);
        // Walked from the back, so the furthest open world wins. Its record holds the number of
        // levels solved, which is also the index of the next one: 4 means 0 to 3 are done and 4 is
        // loaded.
        for (auto world = list.rbegin(); world != list.rend(); ++world) {
            const ProfileProgress::World& record = progress.GetWorld(mode, world->GetId());
            // A record out of step with its world (one shortened since) is passed over.
            if (record.status != ProfileProgress::Status::UNLOCKED || record.level < 0 ||
                record.level >= static_cast<int>(world->GetLevels().size()))
                continue;
            return LoadLevel(mode, world->GetId(), record.level) != nullptr;
        }
    }
    return false;
}

bool LevelManager::LoadMostAdvancedLevel(Mode mode) {
    ProfileProgress& progress = Profile::instance->progress();
    const auto& list = Worlds(mode);
    for (auto world = list.rbegin(); world != list.rend(); ++world) {
        const ProfileProgress::World& record = progress.GetWorld(mode, world->GetId());
        // Completed worlds are passed over as well, so a mode solved to its end falls through to
        // its first level.
        if (record.status != ProfileProgress::Status::UNLOCKED || record.level < 0 ||
            record.level >= static_cast<int>(world->GetLevels().size()))
            continue;
        return LoadLevel(mode, world->GetId(), record.level) != nullptr;
    }
    // Nothing open in the mode (a locked premium world, the daily tiers): its first level, so
    // the screen still shows the mode asked for.
    return !list.empty() && LoadLevel(mode, list.front().GetId(), 0) != nullptr;
}

bool LevelManager::UnlockNextLevel() {
    if (!m_level) return false;
    Profile& profile = *Profile::instance;
    ProfilePlayer& player = profile.player();
    // Daily stars can open worlds too, but no world record moves.
    if (m_mode == Mode::DAILY) {
        player.SetStars(Utils::SaturatingAdd(player.stars(), STARS_PER_LEVEL));
        UnlockWorlds();
        profile.Save();
        return false;
    }
    if (!m_world || !IsModeValue(m_mode)) return false;
    // Must come before any reward, or replaying a level would earn its stars again.
    if (IsSolved(m_level->GetIndex())) return false;
    ProfileProgress::World& record = StoredWorld(m_mode, m_world->GetId());
    // With the record at 4, solving index 4 makes it 5, and from then on IsSolved(4) is true.
    record.level += 1;
    player.SetStars(Utils::SaturatingAdd(player.stars(), STARS_PER_LEVEL));
    player.SetLevelsCompleted(Utils::SaturatingAdd(player.levelsCompleted(), 1));
    // Runs after the stars are added, so this level counts: 28 stars become 31 and open a world
    // that asks for 30.
    UnlockWorlds();
    // UnlockWorlds may have added records, but the deque keeps `record` where it is.
    if (record.level >= static_cast<int>(m_world->GetLevels().size()))
        record.status = ProfileProgress::Status::COMPLETED;
    // One save covers stars, counters and records, as UnlockWorlds does not save.
    profile.Save();
    return true;
}

bool LevelManager::UnlockWorlds() {
    ProfilePlayer& player = Profile::instance->player();
    bool unlocked = false;
    for (const Mode mode : ALL_MODES) {
        for (const WorldProperties& world : m_worlds[ModeIndex(mode)]) {
            // Reaching the threshold exactly is enough, and a threshold of 0 is always met. Worlds
            // still out of reach get no record here.
            if (player.stars() < world.GetStarThreshold()) continue;
            ProfileProgress::World& record = StoredWorld(mode, world.GetId());
            if (record.status != ProfileProgress::Status::LOCKED) continue;
            // A world played into before its stars were earned keeps the levels solved there.
            record.status = ProfileProgress::Status::UNLOCKED;
            unlocked = true;
        }
    }
    return unlocked;
}

bool LevelManager::IsCurrentLevelComplete() const {
    // Daily worlds are played round and round, so a level coming back there is not treated as
    // solved.
    if (m_mode == Mode::DAILY || !m_level) return false;
    return IsSolved(m_level->GetIndex());
}

bool LevelManager::IsSolved(int index) const {
    if (!m_world) return false;
    // For an opened world this is the level status rule (below `level`: completed); it also
    // covers a world still locked that the player went on into from the world before.
    const ProfileProgress::Mode* record = Profile::instance->progress()[m_mode];
    const ProfileProgress::World* stored = record ? (*record)[m_world->GetId()] : nullptr;
    // A stored level of 3 means indexes 0 to 2 are solved and 3 is not. A missing record counts as
    // nothing solved.
    return stored && index < stored->level;
}

void LevelManager::PushState() {
    // The state shares ownership of the level, so it outlives the levels loaded during the detour.
    m_states.push_back(State{m_mode, m_world, m_level});
}

bool LevelManager::PopState() {
    if (m_states.empty()) return false;
    // Taken out before pop_back destroys the entry. The level comes back as the same object,
    // without reading its file again.
    State state = std::move(m_states.back());
    m_states.pop_back();
    m_mode = state.mode;
    m_world = state.world;
    m_level = std::move(state.level);
    return true;
}

}  // namespace tessel
