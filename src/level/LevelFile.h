#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelProperties.h"

namespace engine {
class IFileSystem;
}

namespace tessel {

// A level file named from outside the game (`tessel --play-level`, `tessel-gen --check`), read
// and judged the same way by both: only a regular file of at most MAX_BYTES, one JSON object,
// and a level the game can play (LevelCheck).
class LevelFile {
public:
    LevelFile() = delete;

    // Far above any level, which takes a few kilobytes.
    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

    enum class Verdict { SOUND, UNREADABLE, NOT_A_LEVEL, UNSOUND };

    struct Result {
        Verdict verdict = Verdict::UNREADABLE;
        std::optional<LevelProperties> level;  // set when it parsed, sound or not
        std::string reason;                    // why it was refused (UNREADABLE, NOT_A_LEVEL)
        std::vector<std::string> faults;       // what makes it unplayable (UNSOUND)
    };

    static Result Read(engine::IFileSystem& files, const std::string& path);
};

}  // namespace tessel
