#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a corner, the top
// left unless set.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
    enum class Axis { HORIZONTAL, VERTICAL };
    enum class Corner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };

    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    Vector2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { m_constraint = constraint; }
    int GetConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { m_constraintCount = count < 1 ? 1 : count; }
    Axis GetStartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { m_startAxis = axis; }
    // Where the first child goes; the others follow away from it.
    Corner GetStartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { m_startCorner = corner; }

    // Columns and rows of the last layout.
    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

private:
    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing{0.0f, 0.0f};
    Constraint m_constraint = Constraint::FLEXIBLE;
    int m_constraintCount = 2;
    Axis m_startAxis = Axis::HORIZONTAL;
    Corner m_startCorner = Corner::UPPER_LEFT;
    int m_columns = 0;
    int m_rows = 0;
};

}  // namespace engine
