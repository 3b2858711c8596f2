#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace contrast {

// Relative luminance of an sRGB colour, as the web's accessibility guidelines define it.
inline float Luminance(engine::Color c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The contrast ratio of two opaque colours, 1 to 21.
inline float Ratio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` at its alpha over an opaque `bottom`.
inline engine::Color Over(engine::Color top, engine::Color bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
            top.b * a + bottom.b * (1 - a), 1.0f};
}

}  // namespace contrast
