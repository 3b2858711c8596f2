/*
 * Turns pointer events into hover and press flags, and those flags plus the interactable check
 * into one tint on a graphic. State changes end in ApplyTint, which works the colour out afresh
 * through CurrentTint. Update repeats this each frame, since nothing here is told when a group
 * further up the tree changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"

namespace engine {

void Selectable::Awake() {
    if (!m_targetSet) m_target = GetNode()->GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_hovered = false;
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // A press dropped here stays dropped: turning the control back on while the button is held
    // does not show it as pressed again.
    if (!interactable) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    // Starts at the node itself, so a group beside this control counts too; the first group found
    // to refuse or to ignore its parents settles the answer.
    for (const Node* n = GetNode(); n; n = n->GetParent()) {
        for (const auto& c : n->Components()) {
            if (!c->HasTrait(TRAIT_GROUP) || !c->IsActiveAndEnabled()) continue;
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->IsInteractable()) return false;
            if (group->IgnoresParentGroups()) return true;
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Without this the graphic given up would keep its last tint.
    if (Graphic* old = m_target.Get(); old && old != graphic) old->SetTint(Color::White());
    m_target = graphic;
    m_targetSet = true;
    ApplyTint();
}

void Selectable::SetTints(const Tints& tints) {
    m_tints = tints;
    ApplyTint();
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return m_tints.disabled;
    if (m_pressed) return m_tints.pressed;
    if (m_hovered) return m_tints.highlighted;
    return m_tints.normal;
}

void Selectable::ApplyTint() {
    if (Graphic* target = m_target.Get()) target->SetTint(CurrentTint());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyTint();
}

}  // namespace engine
