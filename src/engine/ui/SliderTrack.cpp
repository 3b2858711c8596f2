/*
 * Converts between points, shares of the track and values within limits. At and Place both flip
 * shares for reversed directions, so callers think from start to end whichever way the slider
 * runs.
 */
#include "engine/ui/SliderTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

int SliderTrack::Axis() const {
    return direction == SliderDirection::BOTTOM_TO_TOP ||
                   direction == SliderDirection::TOP_TO_BOTTOM
               ? 1
               : 0;
}

bool SliderTrack::Reversed() const {
    return direction == SliderDirection::RIGHT_TO_LEFT ||
           direction == SliderDirection::TOP_TO_BOTTOM;
}

float SliderTrack::At(const Node& track, Vector2 world) const {
    const Rect r = track.GetRect();
    const Vector2 p = track.InverseTransformPoint(world);
    const float t = Axis() == 1 ? (r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f)
                                : (r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f);
    return Reversed() ? 1.0f - t : t;
}

void SliderTrack::Place(Node* part, float from, float to) const {
    if (!part) return;
    if (Reversed()) {
        // Flipping also swaps the ends, which keeps the lower anchor first: 0 to 0.3 becomes 0.7
        // to 1.
        const float a = 1.0f - to;
        to = 1.0f - from;
        from = a;
    }
    Vector2 lo = part->GetAnchorMin();
    Vector2 hi = part->GetAnchorMax();
    (Axis() == 1 ? lo.y : lo.x) = from;
    (Axis() == 1 ? hi.y : hi.x) = to;
    part->SetAnchors(lo, hi);
}

float SliderTrack::Clean(float value, float min, float max, bool wholeNumbers) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    // NaN would pass through std::clamp, so it becomes the lower limit instead.
    float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (!wholeNumbers) return v;
    // Rounding must not leave the limits: 2.5 rounds up, past a maximum of 2.5.
    v = std::round(v);
    if (v > hi) v = std::floor(hi);
    if (v < lo) v = std::ceil(lo);
    // Matters when no whole number fits: with limits 0.2 and 0.8, 0.6 rounds to 1, drops to 0,
    // rises to 1 and ends at 0.8.
    return std::clamp(v, lo, hi);
}

}  // namespace engine
