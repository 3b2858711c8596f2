#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/JSONNode.h"

namespace tessel {

// One world of a mode: its names, the stars that unlock it and its level files in play order.
class WorldProperties {
public:
    WorldProperties() = default;
    explicit WorldProperties(const JSONNode& json) { Deserialize(json); }

    // The worlds of a worlds file ({"worlds": [...]}), each with its position as index.
    static std::vector<WorldProperties> ReadWorlds(const JSONNode& json);

    const std::string& GetId() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    // String identifiers of the display name and description.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }
    int32_t GetStarThreshold() const { return m_starThreshold; }
    void SetStarThreshold(int32_t stars) { m_starThreshold = stars; }
    // Resource path of each level file, in play order.
    const std::vector<std::string>& GetLevels() const { return m_levels; }
    void SetLevels(std::vector<std::string> levels) { m_levels = std::move(levels); }
    // Position in its mode's list; set when loading, never stored.
    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }

    // Missing keys read as empty text, 0 or no levels; the index is kept.
    void Deserialize(const JSONNode& json);

    bool operator==(const WorldProperties&) const = default;

private:
    std::string m_id;
    std::string m_name;
    std::string m_description;
    int32_t m_starThreshold = 0;
    std::vector<std::string> m_levels;
    int32_t m_index = 0;
};

}  // namespace tessel
