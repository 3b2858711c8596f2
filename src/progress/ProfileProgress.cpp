/*
 * Records how far the player has come in the worlds of each mode, and answers whether a given
 * level is locked, unlocked or completed. No status is stored per level: it is worked out from the
 * world's own status and the index it has reached. Lookups go from mode to world to level, and a
 * miss ends in a locked world instead of an error. Load replaces the records as a whole, Losses
 * names the entries of the same JSON that would not be read as written, and Save writes the form
 * that Load reads.
 */
#include "progress/ProfileProgress.h"

#include "data/Config.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace tessel {

namespace {
// Used only when the configuration lacks the key, so a profile can still be made.
constexpr const char* FALLBACK_INITIAL_WORLD_ID = "basic-world-01";
}  // namespace

ProfileProgress::Status ProfileProgress::World::operator[](int levelIndex) const {
    // The lock outranks the index: a locked world with level 3 still gives LOCKED for level 0.
    if (status == Status::LOCKED) return Status::LOCKED;
    // With level 3, index 2 is completed, 3 unlocked and 4 locked. UNLOCKED and COMPLETED worlds
    // are treated alike here, so a completed world shows all its levels as completed only when its
    // level has reached the level count.
    if (levelIndex < level) return Status::COMPLETED;
    return levelIndex == level ? Status::UNLOCKED : Status::LOCKED;
}

ProfileProgress::World* ProfileProgress::Mode::operator[](std::string_view worldID) {
    return worldID.empty() ? nullptr : worlds.Find(worldID);
}

const ProfileProgress::World* ProfileProgress::Mode::operator[](std::string_view worldID) const {
    return worldID.empty() ? nullptr : worlds.Find(worldID);
}

void ProfileProgress::Reset() {
    // Clearing comes first so that worlds of the previous profile do not survive beside the
    // starting ones.
    for (Mode& mode : m_modes)
        mode.worlds.Clear();
    std::string initialWorld = Config::instance->GetValue("profile.initialWorldID", "");
    // A missing key and an empty value both arrive here as an empty string. It has to be replaced,
    // because the lookup by identifier refuses an empty one and the world could not be found
    // again.
    if (initialWorld.empty()) {
        engine::Log::Error(
            "The configuration names no \"profile.initialWorldID\"; the basic mode starts at "
            "\"basic-world-01\"");
        initialWorld = FALLBACK_INITIAL_WORLD_ID;
    }
    m_modes[LevelManager::ModeIndex(LevelManager::Mode::BASIC)].worlds.Set(
        initialWorld, World{Status::UNLOCKED, 0});
    m_modes[LevelManager::ModeIndex(LevelManager::Mode::ROTATION)].worlds.Set(
        INITIAL_ROTATION_WORLD_ID, World{Status::UNLOCKED, 0});
}

void ProfileProgress::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    // The worlds are collected in a local array and moved in at the end, so those set by Reset are
    // replaced, not merged with. A mode missing from the data therefore ends up with no worlds.
    std::array<Mode, MODE_COUNT> modes;
    for (size_t i = 0; i < MODE_COUNT; ++i) {
        const JSONNode node = data[LevelManager::ModeName(static_cast<LevelManager::Mode>(i))];
        for (const auto& entry : node) {
            // A mode that is not an object, for example an array, is left at its first entry and
            // stays without worlds.
            if (!node.IsObject()) break;
            modes[i].worlds.Set(entry.key, World{DecodeStatus(entry.value["status"]),
                                                 entry.value["level"].AsInt()});
        }
    }
    m_modes = std::move(modes);
}

std::vector<std::string> ProfileProgress::Losses(const JSONNode& data) const {
    if (!data.Exists()) return {};
    if (!data.IsObject()) return {key()};
    std::vector<std::string> losses;
    for (size_t i = 0; i < MODE_COUNT; ++i) {
        const std::string mode = LevelManager::ModeName(static_cast<LevelManager::Mode>(i));
        const JSONNode node = data[mode];
        // A mode that is absent costs nothing the file held, so it is not reported; a mode of the
        // wrong type is reported once, as "progress." and its name, instead of world by world.
        if (!node.Exists()) continue;
        if (!node.IsObject()) {
            losses.push_back(key() + "." + mode);
            continue;
        }
        for (const auto& entry : node) {
            const JSONNode level = entry.value["level"];
            const JSONNode status = entry.value["status"];
            // A status that is none of the three names reads as locked: the world would close.
            const bool badStatus =
                status.Exists() && (!status.IsString() || (status.AsString() != "locked" &&
                                                           status.AsString() != "unlocked" &&
                                                           status.AsString() != "completed"));
            // Each damaged world is listed once, however many of its fields are bad. An absent
            // level or status is not damage in itself.
            if (!entry.value.IsObject() || (level.Exists() && !ReadsAsNumber(level)) || badStatus)
                losses.push_back(key() + "." + mode + "." + std::string(entry.key));
        }
    }
    return losses;
}

engine::Json ProfileProgress::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    for (size_t i = 0; i < MODE_COUNT; ++i) {
        // The identifiers are unique already: appended in place, without a search per world
        // or the copy of every earlier world that each growth of the object would make.
        engine::Json worlds = engine::Json::object();
        // Working on the underlying container skips the key search of the JSON object, so
        // uniqueness rests on the map of worlds. The same holds for the two fixed field names
        // below.
        auto& entries = worlds.get_ref<engine::Json::object_t&>();
        entries.reserve(m_modes[i].worlds.size());
        for (const auto& [id, world] : m_modes[i].worlds) {
            engine::Json record = engine::Json::object();
            auto& fields = record.get_ref<engine::Json::object_t&>();
            fields.reserve(2);
            fields.emplace_back("status", EncodeStatus(world.status));
            fields.emplace_back("level", world.level);
            entries.emplace_back(id, std::move(record));
        }
        // Each mode is written even when it holds no worlds, as an empty object.
        node[LevelManager::ModeName(static_cast<LevelManager::Mode>(i))] = std::move(worlds);
    }
    return node;
}

const std::string& ProfileProgress::key() const {
    static const std::string KEY = "progress";
    return KEY;
}

ProfileProgress::Mode* ProfileProgress::operator[](LevelManager::Mode mode) {
    const size_t index = LevelManager::ModeIndex(mode);
    // The index is checked before use because a mode value may lie outside the array; callers have
    // to test the result for null.
    return index < MODE_COUNT ? &m_modes[index] : nullptr;
}

const ProfileProgress::Mode* ProfileProgress::operator[](LevelManager::Mode mode) const {
    const size_t index = LevelManager::ModeIndex(mode);
    return index < MODE_COUNT ? &m_modes[index] : nullptr;
}

ProfileProgress::World& ProfileProgress::GetWorld(LevelManager::Mode mode,
                                                  std::string_view worldID) {
    if (Mode* record = (*this)[mode]) {
        if (World* world = (*record)[worldID]) return *world;
    }
    // The spare record is wiped on each miss, so a change made through an earlier reference cannot
    // unlock an unknown world later. All misses share this one object, and a reference kept from
    // one is reset by the next.
    m_unstored = World{};
    return m_unstored;
}

ProfileProgress::Status ProfileProgress::GetLevelStatus(LevelManager::Mode mode,
                                                        std::string_view worldID, int levelIndex) {
    // An unknown mode or world gives LOCKED here, because the spare record is locked.
    return GetWorld(mode, worldID)[levelIndex];
}

engine::Json ProfileProgress::EncodeStatus(Status status) {
    switch (status) {
        case Status::UNLOCKED:
            return "unlocked";
        case Status::COMPLETED:
            return "completed";
        case Status::LOCKED:
            break;
    }
    // LOCKED and any value outside the enum share this result, so the text written is one that
    // DecodeStatus understands.
    return "locked";
}

ProfileProgress::Status ProfileProgress::DecodeStatus(const JSONNode& node) {
    if (!node.IsString()) return Status::LOCKED;
    const std::string text = node.AsString();
    if (text == "unlocked") return Status::UNLOCKED;
    if (text == "completed") return Status::COMPLETED;
    return Status::LOCKED;
}

}  // namespace tessel
