#pragma once

#include "engine/Math.h"
#include "ui/tween/Tweener.h"

namespace tessel {

// Moves its node in world (canvas) space; z of the end points is ignored. Restoring puts the
// node at `from`, wherever it stood when it was created.
class TweenPosition : public Tweener {
public:
    engine::Vector3 from{0.0f, 0.0f, 0.0f};
    engine::Vector3 to{0.0f, 0.0f, 0.0f};

    void Animate(float t) override;

protected:
    void CacheOriginalValue() override {}
    void RestoreOriginalValue() override;
};

}  // namespace tessel
