/*
 * Poses the node's anchored position by easing between the end points and dropping z, and
 * remembers the position it had when CacheOriginalValue ran.
 */
#include "ui/tween/TweenAnchoredPosition.h"

#include "engine/Node.h"

namespace tessel {

void TweenAnchoredPosition::Animate(float t) {
    GetNode()->SetAnchoredPosition(Easing::Apply(from, to, t, 1.0f, easingType, 1.0f).XY());
}

void TweenAnchoredPosition::CacheOriginalValue() {
    m_originalPosition = GetNode()->GetAnchoredPosition();
}

void TweenAnchoredPosition::RestoreOriginalValue() {
    GetNode()->SetAnchoredPosition(m_originalPosition);
}

}  // namespace tessel
