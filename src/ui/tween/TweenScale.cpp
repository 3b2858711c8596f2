/*
 * Poses the node's local scale by easing between the end points, and remembers the scale found by
 * CacheOriginalValue.
 */
#include "ui/tween/TweenScale.h"

#include "engine/Node.h"

namespace tessel {

void TweenScale::Animate(float t) {
    GetNode()->SetLocalScale(Easing::Apply(from, to, t, 1.0f, easingType, 1.0f).XY());
}

void TweenScale::CacheOriginalValue() {
    m_originalScale = GetNode()->GetLocalScale();
}

void TweenScale::RestoreOriginalValue() {
    GetNode()->SetLocalScale(m_originalScale);
}

}  // namespace tessel
