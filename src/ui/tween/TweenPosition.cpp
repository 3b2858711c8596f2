/*
 * Poses the node by easing between the end points as 3D vectors, then keeping x and y.
 */
#include "ui/tween/TweenPosition.h"

#include "engine/Node.h"

namespace tessel {

void TweenPosition::Animate(float t) {
    GetNode()->SetPosition(Easing::Apply(from, to, t, 1.0f, easingType, 1.0f).XY());
}

void TweenPosition::RestoreOriginalValue() {
    GetNode()->SetPosition(from.XY());
}

}  // namespace tessel
