#pragma once

#include <cstdint>

namespace tessel {

// Figures of the current attempt at a level, kept by the level controller.
struct LevelStats {
    int32_t moves = 0;      // pieces placed on the board
    int32_t hintsUsed = 0;  // paid hints shown
    int32_t resets = 0;     // times the level was reset
    float duration = 0.0f;  // playing time, seconds
    bool previouslyCompleted = false;

    void Reset() { *this = LevelStats(); }
    bool operator==(const LevelStats&) const = default;
};

}  // namespace tessel
