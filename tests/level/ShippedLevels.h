/*
 * Gathers the shipped level files from the resource folder, parsed and ready for tests that loop
 * over real levels. Each call walks the disk again and returns its own list, grouped by mode
 * folder and sorted by path within it.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelProperties.h"

namespace leveltest {

// Every level file the game ships, with whether its mode lets pieces turn.
struct ShippedLevel {
    std::string path;
    bool turnsAllowed = false;
    tessel::LevelProperties level;
};

inline std::vector<ShippedLevel> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<ShippedLevel> levels;
    const fs::path root = fs::path(TESSEL_RESOURCES_DIR) / "JSON" / "Levels";
    for (const char* mode : {"Basic", "Premium", "Rotation", "Daily"}) {
        std::vector<fs::path> files;
        // This iterator throws when a mode folder is missing, so a wrong resource path stops the
        // calling test.
        for (const auto& entry : fs::recursive_directory_iterator(root / mode)) {
            if (entry.is_regular_file() && entry.path().filename() != "Levels.json" &&
                entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting keeps failures in the same order
        // between runs.
        std::ranges::sort(files);
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            auto level = tessel::LevelProperties::TryParse(text.str(), &error);
            if (!level) continue;  // the level-file tests report broken files
            levels.push_back({file.string(), std::string(mode) == "Rotation", std::move(*level)});
        }
    }
    return levels;
}

}  // namespace leveltest
