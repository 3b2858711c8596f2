#pragma once

#include <cmath>

#include "engine/Math.h"

namespace tessel::motion {

// The two curves puzzle play animates with: a cubic ease-out from `start` to `end` over
// `total` seconds, and a sine pulse that starts at `first`, reaches `second` half-way through
// each cycle and comes back, repeating.
inline float EaseOutCubic(float start, float end, float time, float total) {
    if (total <= 0.0f || time >= total) return end;
    if (time <= 0.0f) return start;
    const float u = time / total - 1.0f;
    return start + (end - start) * (u * u * u + 1.0f);
}

inline engine::Vector2 EaseOutCubic(engine::Vector2 start, engine::Vector2 end, float time,
                                    float total) {
    return {EaseOutCubic(start.x, end.x, time, total), EaseOutCubic(start.y, end.y, time, total)};
}

inline float SinePulseLoop(float first, float second, float time, float cycle) {
    if (cycle == 0.0f) return first;
    const float a = std::fmod(time / cycle, 1.0f);
    constexpr float PI = 3.1415927f;
    return first + (second - first) * (std::cos(2.0f * a * PI - PI) * 0.5f + 0.5f);
}

}  // namespace tessel::motion
