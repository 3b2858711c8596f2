/*
 * Turns the parsed worlds file into world objects: ReadWorlds builds one per entry of "worlds",
 * and the constructor fills it through Deserialize. Without a "worlds" array the result is empty.
 */
#include "level/WorldProperties.h"

namespace tessel {

std::vector<WorldProperties> WorldProperties::ReadWorlds(const JSONNode& json) {
    std::vector<WorldProperties> worlds;
    const JSONNode list = json["worlds"];
    if (!list.IsArray()) return worlds;
    for (const auto& entry : list) {
        WorldProperties& world = worlds.emplace_back(entry.value);
        // Counted after the append, so the first world gets index 0.
        world.SetIndex(static_cast<int32_t>(worlds.size() - 1));
    }
    return worlds;
}

void WorldProperties::Deserialize(const JSONNode& json) {
    m_id = json["id"].Value();
    m_name = json["name"].Value();
    m_description = json["description"].Value();
    m_starThreshold = json["starThreshold"].AsInt();
    m_levels = json["levels"].AsStringArray();
}

}  // namespace tessel
