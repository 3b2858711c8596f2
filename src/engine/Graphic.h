#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class DrawList;

// What the drawing pass hands each graphic: the opacity of every group above it.
struct DrawState {
    float groupAlpha = 1.0f;
};

// A component that draws into the draw list and may catch the pointer.
class Graphic : public Component {
public:
    Graphic() : Component(TRAIT_GRAPHIC) {}

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // A second colour multiplied in when drawing, owned by controls (a button's pressed or
    // disabled tint), so the game's own colour stays what it set.
    Color GetTint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    // Colour times tint, with the opacity of the groups above.
    Color DrawColor(const DrawState& state) const {
        Color c = m_color * m_tint;
        c.a *= state.groupAlpha;
        return c;
    }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    virtual void Draw(DrawList& list, const DrawState& state) const = 0;
    // Whether a world point falls on this graphic; the node's rectangle by default.
    virtual bool HitTest(Vector2 world) const;

protected:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace engine
