#pragma once

#include "engine/Math.h"
#include "ui/tween/Tweener.h"

namespace tessel {

// Moves its node's anchored position; z of the end points is ignored.
class TweenAnchoredPosition : public Tweener {
public:
    engine::Vector3 from{0.0f, 0.0f, 0.0f};
    engine::Vector3 to{0.0f, 0.0f, 0.0f};

    void Animate(float t) override;

protected:
    void CacheOriginalValue() override;
    void RestoreOriginalValue() override;

private:
    engine::Vector2 m_originalPosition;
};

}  // namespace tessel
