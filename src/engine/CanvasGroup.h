#pragma once

#include "engine/Component.h"

namespace engine {

// Fades a whole subtree and decides whether it can catch the pointer.
class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(TRAIT_GROUP) {}

    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    // A group that ignores its parents starts the opacity and raycast chain afresh.
    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
