#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {
struct PictureInfo;
}

namespace platform {

// A point along one side of a quad (0 at its start, 1 at its end) and the texture coordinate
// drawn there.
struct GridStop {
    float at;
    float tex;
};

// How a picture sits in its texture: the texture's pixels, its texels per canvas unit and the
// share of the texture the picture fills.
struct TextureExtent {
    int width = 0, height = 0;
    float texelsPerUnit = 1.0f;
    float contentU = 1.0f, contentV = 1.0f;
};

// The cells a textured quad is drawn in: columns from the left, rows from the bottom up.
struct QuadGrid {
    std::vector<GridStop> cols;
    std::vector<GridStop> rows;
};

// One cell, or three by three for a nine-slice picture whose borders keep their size however far
// the middle stretches; a quad filled to `fill` (0 to 1, from the left) loses the columns past
// it. `info` and `tex` are null for a quad of plain colour. Every renderer cuts its quads here.
QuadGrid GridOfQuad(const engine::Vector2 (&corners)[4], const engine::PictureInfo* info,
                    const TextureExtent* tex, float fill);

}  // namespace platform
