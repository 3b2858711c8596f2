#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Moves a content node inside a viewport (the node itself unless set; give it a RectMask to
// clip) by dragging and by the wheel. Normalised positions: vertical 1 is the top and 0 the
// bottom, horizontal 0 the left end and 1 the right end. Content smaller than the viewport
// rests at the top left.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IPointerDownHandler {
public:
    enum class Movement { UNRESTRICTED, ELASTIC, CLAMPED };

    Event<Vector2> OnValueChanged;  // the normalised position after a move

    Node* GetContent() const { return m_content.Get(); }
    void SetContent(Node* content) { m_content = content; }
    Node* GetViewport() const;
    void SetViewport(Node* viewport) { m_viewport = viewport; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    Movement GetMovement() const { return m_movement; }
    void SetMovement(Movement m) { m_movement = m; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool on) { m_inertia = on; }
    void SetDecelerationRate(float rate) { m_decelerationRate = math::Clamp01(rate); }
    void SetScrollSensitivity(float units) { m_scrollSensitivity = units; }

    float GetVerticalNormalizedPosition() const { return GetNormalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    float GetHorizontalNormalizedPosition() const { return GetNormalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    Vector2 GetNormalizedPosition() const { return {GetNormalized(0), GetNormalized(1)}; }
    void SetNormalizedPosition(Vector2 p);

    Vector2 GetVelocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ContentBounds() const;  // in the viewport's space
    Bounds ViewBounds() const;
    float GetNormalized(int axis) const;
    void SetNormalized(int axis, float value);
    // What would bring the content back inside after moving it by `delta` (viewport space).
    Vector2 Offset(Vector2 delta) const;
    // Moves the content by a vector of the viewport's space.
    void MoveContent(Vector2 delta);
    bool Usable() const;

    Ref<Node> m_content;
    Ref<Node> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    Movement m_movement = Movement::ELASTIC;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 60.0f;

    bool m_dragging = false;
    Vector2 m_pointerStart;  // viewport space
    Vector2 m_contentStart;  // viewport space, the content's lower-left
    Vector2 m_velocity;      // viewport units per second
    Vector2 m_previousMin;
    bool m_hasPrevious = false;
};

}  // namespace engine
