#pragma once

#include "engine/Math.h"
#include "ui/tween/Easing.h"

namespace tessel {

// Pieces, tiles and hint ghosts all move and fade on the same decelerating curve.
inline float EaseOutCubic(float start, float end, float time, float total) {
    return Easing::Apply(start, end, time, total, EasingType::OUT_CUBIC);
}

inline engine::Vector2 EaseOutCubic(engine::Vector2 start, engine::Vector2 end, float time,
                                    float total) {
    const engine::Vector3 v =
        Easing::Apply(engine::Vector3{start.x, start.y, 0.0f}, engine::Vector3{end.x, end.y, 0.0f},
                      time, total, EasingType::OUT_CUBIC);
    return {v.x, v.y};
}

}  // namespace tessel
