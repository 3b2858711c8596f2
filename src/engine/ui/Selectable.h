#pragma once

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace engine {

// Base of the controls the player presses: whether it takes input (its own flag and every
// group above it), its hover and press state, and the tint that shows them on its graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct Tints {
        Color normal = Color::White();
        Color highlighted = {0.96f, 0.96f, 0.96f, 1.0f};
        Color pressed = {0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
    };

    // Its own flag only; IsInteractable also asks the groups above.
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, and no group above it (up to one that ignores its parents) says no.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }
    bool IsHovered() const { return m_hovered; }

    // The graphic the tint goes on; the first graphic of the node unless set.
    Graphic* GetTargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const Tints& GetTints() const { return m_tints; }
    void SetTints(const Tints& tints);
    // The tint for the current state.
    Color CurrentTint() const;
    // What Return or Space does to the control while it has the keyboard focus (a button
    // clicks, a toggle flips); false when it does nothing.
    virtual bool Submit() { return false; }
    // A control whose template shows its own focus highlight skips the common focus mark.
    bool MarksOwnFocus() const override { return m_marksOwnFocus; }
    void SetMarksOwnFocus(bool own) { m_marksOwnFocus = own; }
    const Node* FocusMarkCovers() const override { return m_markCovers.Get(); }
    void SetFocusMarkCovers(Node* part) { m_markCovers = part; }
    // Tab and the arrows pass over a control that is not navigable (it still takes taps).
    bool IsNavigable() const { return m_navigable; }
    void SetNavigable(bool navigable) { m_navigable = navigable; }
    // The control Return acts on while nothing has the focus (a panel's main button).
    bool IsDefault() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTint();

    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_targetSet = false;
    bool m_marksOwnFocus = false;
    bool m_navigable = true;
    bool m_default = false;
    Ref<Graphic> m_target;
    Ref<Node> m_markCovers;
    Tints m_tints;
};

}  // namespace engine
