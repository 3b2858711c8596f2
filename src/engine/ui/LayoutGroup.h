#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class Node;

// Base of the groups that place their active children.
class LayoutGroup : public Component {
public:
    enum class Alignment {
        UPPER_LEFT,
        UPPER_CENTER,
        UPPER_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        LOWER_LEFT,
        LOWER_CENTER,
        LOWER_RIGHT
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding) { m_padding = padding; }
    Alignment GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { m_childAlignment = alignment; }

    // Totals of the last calculation along an axis (0 horizontal, 1 vertical).
    const LayoutSize& GetTotal(int axis) const { return m_total[axis]; }

    // One axis of a layout pass; the rebuilder calls these, children before parents for the
    // calculation and parents before children for the placing.
    virtual void CalculateLayout(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

protected:
    void LateUpdate() override;
    // The children that take part: active, and not ignoring layout.
    void CollectChildren();
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    float PaddingOn(int axis) const {
        return axis == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
    }
    float LeadingPadding(int axis) const { return axis == 0 ? m_padding.left : m_padding.top; }

    Padding m_padding;
    Alignment m_childAlignment = Alignment::UPPER_LEFT;
    std::vector<Node*> m_children;
    LayoutSize m_total[2];
};

// Children in a row or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // Size children to what they ask for on that axis (0 width, 1 height).
    bool GetChildControlSize(int axis) const { return m_controlSize[axis]; }
    void SetChildControlSize(int axis, bool control) { m_controlSize[axis] = control; }
    // Share the spare room among the children on that axis.
    bool GetChildForceExpand(int axis) const { return m_forceExpand[axis]; }
    void SetChildForceExpand(int axis, bool expand) { m_forceExpand[axis] = expand; }
    bool GetReverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool reverse) { m_reverse = reverse; }

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    LayoutSize ChildSize(Node& child, int axis) const;

    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_controlSize[2] = {false, false};
    bool m_forceExpand[2] = {false, false};
    bool m_reverse = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
