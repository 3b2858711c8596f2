#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace tessel {

// One move of the level in play: a piece laid with its first tile on `cell`, turned `turns`
// 60-degree counter-clockwise steps from its palette shape.
struct Move {
    int32_t piece = -1;
    engine::Vector2Int cell{};
    int32_t turns = 0;

    bool operator==(const Move&) const = default;
};

}  // namespace tessel
