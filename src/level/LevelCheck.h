#pragma once

#include <optional>
#include <string>

#include "level/LevelProperties.h"

namespace tessel {

// Whether a level can be played to the end: its board fits the play board and its real pieces
// cover exactly the board's playable cells, each piece, turned by its rotation, matching the
// cells the board numbers with it.
class LevelCheck {
public:
    LevelCheck() = delete;

    static constexpr int32_t MAX_BOARD_WIDTH = 9;
    static constexpr int32_t MAX_BOARD_HEIGHT = 9;

    // The first reason the level cannot be solved, in words for a designer; nothing when it can.
    static std::optional<std::string> FindProblem(const LevelProperties& level);
};

}  // namespace tessel
