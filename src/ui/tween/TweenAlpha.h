#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "ui/tween/Tweener.h"

namespace tessel {

// Fades its node: the group alpha when the node has a canvas group, otherwise the alpha of
// the node's own graphic.
class TweenAlpha : public Tweener {
public:
    float from = 0.0f;
    float to = 1.0f;

    void Animate(float t) override;
    // The alpha of the target, 1 when the node has neither a group nor a graphic.
    float GetAlpha();

protected:
    void CacheOriginalValue() override;
    void RestoreOriginalValue() override;

private:
    void SetAlpha(float alpha);
    void FindTarget();

    bool m_looked = false;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::Graphic> m_graphic;
    float m_originalAlpha = 1.0f;
};

}  // namespace tessel
