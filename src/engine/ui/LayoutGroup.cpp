/*
 * Computes how much room a node's children need and places them in a row, a column or a grid, and
 * fits a node to its own content. A pass handles one axis at a time: CalculateLayout stores the
 * needs in m_total, and SetLayout turns the room really available into child positions and sizes.
 * Both rebuild m_children first, so its raw pointers come from the current hierarchy. Rows and
 * columns read m_total back when placing along their direction, so the calculation for that axis
 * must come first. Heights may depend on widths, so the horizontal axis goes before the vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
float SizeOn(const Node& n, int axis) {
    return axis == 0 ? n.GetSize().x : n.GetSize().y;
}
float ScaleOn(const Node& n, int axis) {
    return axis == 0 ? n.GetLocalScale().x : n.GetLocalScale().y;
}
// How many cells of `cell` with `gap` between them fit in `room`, between 1 and `most` (cells
// of no size all fit).
int CellsThatFit(float room, float cell, float gap, int most) {
    // Keeps the result at one or more even without children, so callers can divide by it.
    most = std::max(1, most);
    if (cell + gap <= 0.0f) return most;
    // A run of cells has one gap less than cells, so a gap is added to the room before dividing:
    // room 320, cell 100 and gap 10 give 330.001 / 110, so 3. The small extra keeps rounding from
    // losing a cell that fits exactly.
    const float fit = std::floor((room + gap + 0.001f) / (cell + gap));
    // Compared as a float before the cast, since a huge quotient would not fit an int.
    return fit >= static_cast<float>(most) ? most : std::max(1, static_cast<int>(fit));
}
}  // namespace

// A group below another live controller does nothing here, because the pass started further up
// already covers it.
void LayoutGroup::LateUpdate() {
    if (LayoutRebuilder::IsLayoutRoot(*GetNode())) LayoutRebuilder::ForceRebuild(GetNode());
}

// The pointers are borrowed and refreshed for each calculation and placing. A disabled
// LayoutElement has no say, so its child still takes part.
void LayoutGroup::CollectChildren() {
    m_children.clear();
    for (const auto& child : GetNode()->Children()) {
        if (!child->IsActiveInHierarchy()) continue;
        const auto* e = child->GetComponent<LayoutElement>();
        if (e && e->IsActiveAndEnabled() && e->GetIgnoreLayout()) continue;
        m_children.push_back(child.get());
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // MIDDLE_RIGHT is 5: 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down. This relies on
    // the enum's row by row order.
    const int a = static_cast<int>(m_childAlignment);
    // Column and row of the 3 x 3 alignment grid; vertical counts from the top.
    const int cell = axis == 0 ? a % 3 : a / 3;
    return static_cast<float>(cell) * 0.5f;
}

// Start of the content block, leading padding included. In a node 300 wide with padding 10 left
// and 20 right, a centered block of 100 starts at 10 + (300 - 130) * 0.5 = 95. Content too big for
// the node makes the difference negative, so it sticks out at the end for alignment 0 and on both
// sides for 0.5.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + PaddingOn(axis);
    const float available = SizeOn(*GetNode(), axis);
    return LeadingPadding(axis) + (available - required) * AlignmentOnAxis(axis);
}

// --- rows and columns ---

LayoutSize LinearLayoutGroup::ChildSize(Node& child, int axis) const {
    const bool control = m_controlSize[axis];
    const bool expand = m_forceExpand[axis];
    LayoutSize s;
    if (control) {
        s = LayoutRebuilder::GetLayoutSize(child, axis);
    } else {
        // An uncontrolled child keeps its size: with min equal to preferred, a shortage cannot
        // shrink its slot.
        s.min = s.preferred = SizeOn(child, axis);
        s.flexible = 0.0f;
    }
    // The floor of 1 gives children that ask for nothing equal shares; a child asking for more
    // keeps its larger one.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Needs add up along the group's direction, while across it the largest child decides. Two
// unscaled children preferring 100 and 50, with spacing 10 and padding 20 in total, prefer 20 +
// 110 + 60 - 10 = 180 along it.
void LinearLayoutGroup::CalculateLayout(int axis) {
    CollectChildren();
    const bool along = (axis == 1) == m_vertical;
    const float pad = PaddingOn(axis);
    LayoutSize total{pad, pad, 0.0f};
    for (Node* child : m_children) {
        const LayoutSize s = ChildSize(*child, axis);
        const float scale = ScaleOn(*child, axis);
        if (along) {
            total.min += s.min * scale + m_spacing;
            total.preferred += s.preferred * scale + m_spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min * scale + pad);
            total.preferred = std::max(total.preferred, s.preferred * scale + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop added a spacing after each child, but no gap follows the last. An empty group keeps
    // just its padding.
    if (along && !m_children.empty()) {
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    m_total[axis] = total;
}

void LinearLayoutGroup::SetLayout(int axis) {
    CollectChildren();
    const bool control = m_controlSize[axis];
    const float size = SizeOn(*GetNode(), axis);
    const bool along = (axis == 1) == m_vertical;
    std::vector<Node*> order = m_children;
    // Reverses a copy, which changes the placing and leaves m_children in hierarchy order.
    if (m_reverse) std::reverse(order.begin(), order.end());
    if (!along) {
        const float inner = size - PaddingOn(axis);
        for (Node* child : order) {
            const LayoutSize s = ChildSize(*child, axis);
            const float scale = ScaleOn(*child, axis);
            // Without flexible size a child grows to its preferred size at most; with it, it fills
            // the inner size. With 200 inside, a child of 50 to 120 gets 120, or 200 when
            // flexible. std::clamp needs its bounds in order, which holds because GetLayoutSize
            // raises preferred to min.
            const float required =
                std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(size, s.min) : s.preferred);
            const float start = StartOffset(axis, required * scale);
            if (control) {
                LayoutRebuilder::SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its slot. The difference is in
                // the child's unscaled units, so it is scaled before being added.
                const float offset = (required - SizeOn(*child, axis)) * AlignmentOnAxis(axis);
                LayoutRebuilder::SetChildAlongAxis(*child, axis, start + offset * scale);
            }
        }
        return;
    }
    const LayoutSize& total = m_total[axis];
    float pos = LeadingPadding(axis);
    float flexShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible <= 0.0f) {
            // With no flexible child the whole block shifts by the alignment. The total already
            // contains the padding and StartOffset adds it again, hence the subtraction.
            pos = StartOffset(axis, total.preferred - PaddingOn(axis));
        } else {
            // Surplus per unit of flexible size: 90 spare over flexible sizes 1 and 2 gives 30 and
            // 60.
            flexShare = surplus / total.flexible;
        }
    }
    // How far the children go from min to preferred: totals of 100 and 300 with a size of 200 give
    // 0.5. Equal totals would divide by zero. Below the total minimum it stays 0 and the children
    // run past the end.
    const float t = total.min == total.preferred
                        ? 1.0f
                        : math::Clamp01((size - total.min) / (total.preferred - total.min));
    for (Node* child : order) {
        const LayoutSize s = ChildSize(*child, axis);
        const float scale = ScaleOn(*child, axis);
        const float slot = math::LerpUnclamped(s.min, s.preferred, t) + s.flexible * flexShare;
        if (control) {
            LayoutRebuilder::SetChildAlongAxis(*child, axis, pos, slot);
        } else {
            const float offset = (slot - SizeOn(*child, axis)) * AlignmentOnAxis(axis);
            LayoutRebuilder::SetChildAlongAxis(*child, axis, pos + offset * scale);
        }
        pos += slot * scale + m_spacing;
    }
}

// --- grid ---

void GridLayoutGroup::CalculateLayout(int axis) {
    CollectChildren();
    const int n = static_cast<int>(m_children.size());
    const int count = std::max(1, m_constraintCount);
    LayoutSize total;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (m_constraint == Constraint::FIXED_COLUMN_COUNT) {
            minCols = prefCols = count;
        } else if (m_constraint == Constraint::FIXED_ROW_COUNT) {
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            minCols = prefCols = std::max(1, (n + count - 1) / count);
        } else {
            // Free columns can go down to one, but a nearly square grid is preferred: 10 children
            // ask for 4.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        total.min = PaddingOn(0) + (m_cellSize.x + m_spacing.x) * minCols - m_spacing.x;
        total.preferred = PaddingOn(0) + (m_cellSize.x + m_spacing.x) * prefCols - m_spacing.x;
    } else {
        int rows = 1;
        if (m_constraint == Constraint::FIXED_COLUMN_COUNT) {
            rows = std::max(1, (n + count - 1) / count);
        } else if (m_constraint == Constraint::FIXED_ROW_COUNT) {
            rows = count;
        } else {
            // The rows follow from the columns that the current width holds, so the width must be
            // settled before this axis is calculated.
            const int cols =
                CellsThatFit(GetNode()->GetSize().x - PaddingOn(0), m_cellSize.x, m_spacing.x, n);
            rows = std::max(1, (n + cols - 1) / cols);
        }
        total.min = total.preferred =
            PaddingOn(1) + (m_cellSize.y + m_spacing.y) * rows - m_spacing.y;
    }
    m_total[axis] = total;
}

// The axis is ignored: each call places both, so the call for the vertical axis repeats the work
// once the height is settled. Children get the cell size whatever they ask for.
void GridLayoutGroup::SetLayout(int) {
    CollectChildren();
    const int n = static_cast<int>(m_children.size());
    const Vector2 size = GetNode()->GetSize();
    int cellsX, cellsY;
    const int count = std::max(1, m_constraintCount);
    if (m_constraint == Constraint::FIXED_COLUMN_COUNT) {
        cellsX = count;
        cellsY = std::max(1, (n + count - 1) / count);
    } else if (m_constraint == Constraint::FIXED_ROW_COUNT) {
        cellsY = count;
        cellsX = std::max(1, (n + count - 1) / count);
    } else {
        cellsX = CellsThatFit(size.x - PaddingOn(0), m_cellSize.x, m_spacing.x, n);
        cellsY = CellsThatFit(size.y - PaddingOn(1), m_cellSize.y, m_spacing.y, n);
    }
    // perMain is the number of cells before the order wraps; actualX and actualY limit the aligned
    // block to what the children can fill. With 5 children, 3 by 4 cells and a horizontal start
    // axis, perMain is 3 and the block 3 by 2.
    int perMain, actualX, actualY;
    if (m_startAxis == Axis::HORIZONTAL) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(cellsY, 1, std::max(1, (n + perMain - 1) / perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(cellsX, 1, std::max(1, (n + perMain - 1) / perMain));
    }
    m_columns = m_startAxis == Axis::HORIZONTAL ? perMain : actualX;
    m_rows = m_startAxis == Axis::HORIZONTAL ? std::max(1, (n + perMain - 1) / perMain) : perMain;
    const float requiredX = actualX * m_cellSize.x + (actualX - 1) * m_spacing.x;
    const float requiredY = actualY * m_cellSize.y + (actualY - 1) * m_spacing.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    const bool fromRight =
        m_startCorner == Corner::UPPER_RIGHT || m_startCorner == Corner::LOWER_RIGHT;
    const bool fromBottom =
        m_startCorner == Corner::LOWER_LEFT || m_startCorner == Corner::LOWER_RIGHT;
    for (int i = 0; i < n; ++i) {
        int col = m_startAxis == Axis::HORIZONTAL ? i % perMain : i / perMain;
        int row = m_startAxis == Axis::HORIZONTAL ? i / perMain : i % perMain;
        // Mirrored inside the used block, not the whole node: with 3 columns in use, column 0
        // becomes 2.
        if (fromRight) col = actualX - 1 - col;
        if (fromBottom) row = actualY - 1 - row;
        Node& child = *m_children[i];
        LayoutRebuilder::SetChildAlongAxis(child, 0, startX + (m_cellSize.x + m_spacing.x) * col,
                                           m_cellSize.x);
        LayoutRebuilder::SetChildAlongAxis(child, 1, startY + (m_cellSize.y + m_spacing.y) * row,
                                           m_cellSize.y);
    }
}

// --- size fitter ---

void ContentSizeFitter::SetLayout(int axis) {
    const Fit fit = m_fit[axis];
    if (fit == Fit::UNCONSTRAINED) return;
    // Reads the node's own needs, so a group on this node must have calculated this axis already.
    const LayoutSize s = LayoutRebuilder::GetLayoutSize(*GetNode(), axis);
    const float wanted = fit == Fit::MIN_SIZE ? s.min : s.preferred;
    Vector2 size = GetNode()->GetSize();
    (axis == 0 ? size.x : size.y) = wanted;
    GetNode()->SetSize(size);
}

void ContentSizeFitter::LateUpdate() {
    // A group on the same node runs the pass, this fitter included.
    for (const auto& c : GetNode()->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<LayoutGroup*>(c.get())) return;
    }
    if (LayoutRebuilder::IsLayoutRoot(*GetNode())) LayoutRebuilder::ForceRebuild(GetNode());
}

}  // namespace engine
