#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from a corner.
// The cell count per row comes from the constraint, or, when flexible, from what fits the width.

#include "platform/ui/LayoutGroup.h"

namespace Platform::UI {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(_startCorner, corner); }
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { SetProperty(_startAxis, axis); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { SetProperty(_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void LayOutHorizontal() override { SetCellsAlongAxis(0); }
    void LayOutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Platform::UI
