/*
 * Looks up the canvas group or graphic on first use, then routes each alpha read and write to it.
 */
#include "ui/tween/TweenAlpha.h"

#include "engine/Node.h"

namespace tessel {

void TweenAlpha::FindTarget() {
    if (m_looked) return;
    // Set whatever the search finds, so it runs once: a group or graphic added to the node after
    // that is not picked up.
    m_looked = true;
    if (auto* group = GetNode()->GetComponent<engine::CanvasGroup>()) {
        m_group = group;
    } else {
        m_graphic = GetNode()->GetComponent<engine::Graphic>();
    }
}

float TweenAlpha::GetAlpha() {
    FindTarget();
    if (m_group) return m_group->GetAlpha();
    if (m_graphic) return m_graphic->GetAlpha();
    return 1.0f;
}

void TweenAlpha::SetAlpha(float alpha) {
    FindTarget();
    // Without a target the write is simply dropped.
    if (m_group) {
        m_group->SetAlpha(alpha);
    } else if (m_graphic) {
        m_graphic->SetAlpha(alpha);
    }
}

void TweenAlpha::Animate(float t) {
    SetAlpha(Easing::Apply(from, to, t, 1.0f, easingType, 1.0f));
}

void TweenAlpha::CacheOriginalValue() {
    m_originalAlpha = GetAlpha();
}

void TweenAlpha::RestoreOriginalValue() {
    SetAlpha(m_originalAlpha);
}

}  // namespace tessel
