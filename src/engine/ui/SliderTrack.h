#pragma once

#include "engine/Math.h"

namespace engine {

class Node;

enum class SliderDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

// What sliders share: where along the track (the control's own rectangle) a point lies, where
// the handles and the fill sit, and how a value is kept within the limits.
struct SliderTrack {
    SliderDirection direction = SliderDirection::LEFT_TO_RIGHT;

    int Axis() const;  // 0 horizontal, 1 vertical
    bool Reversed() const;
    // 0 at the start of the track, 1 at its end, unclamped; 0 on an empty track.
    float At(const Node& track, Vector2 world) const;
    // Anchors a part between two shares of the way along the track (a handle: from == to),
    // keeping its anchors across the track.
    void Place(Node* part, float from, float to) const;
    // Within the limits (given either way round), and a whole number when asked if one fits.
    static float Clean(float value, float min, float max, bool wholeNumbers);
};

}  // namespace engine
