#pragma once

#include "engine/Math.h"
#include "ui/tween/Tweener.h"

namespace tessel {

// Scales its node; z of the end points is ignored, as nodes scale in the plane.
class TweenScale : public Tweener {
public:
    engine::Vector3 from{1.0f, 1.0f, 1.0f};
    engine::Vector3 to{1.0f, 1.0f, 1.0f};

    void Animate(float t) override;

protected:
    void CacheOriginalValue() override;
    void RestoreOriginalValue() override;

private:
    engine::Vector2 m_originalScale{1.0f, 1.0f};
};

}  // namespace tessel
