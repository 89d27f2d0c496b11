/*
 * Sizes and places children in equal cells. The two calculate passes turn the child count and
 * constraint into size requests, and SetCellsAlongAxis then does the layout, sizing on axis 0 and
 * placing on axis 1. The vertical calculation reads the rect's current width, so the width has to
 * be settled before it runs.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

// Rounds up for a positive b and a non-negative a: 7 children in rows of 3 give (7 + 2) / 3 = 3
// rows, and 0 children give 0.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // Without a constraint the preferred shape is close to a square: 7 children give a root of
        // about 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float padding = static_cast<float>(_padding.horizontal());
    auto width = [&](int columns) {
        // One spacing is taken off because n columns have n - 1 gaps: padding 20, cells of 100,
        // spacing 10 and 3 columns give 20 + 330 - 10 = 340.
        return padding + (_cellSize.x + _spacing.x) * static_cast<float>(columns) - _spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int rows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        float width = rectTransform().rect().width;
        // At least one column is counted even when the rect is narrower than a cell, which also
        // keeps the divisor of CeilDiv above zero.
        int fit = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(_padding.horizontal()) + _spacing.x + 0.001f) /
                                           (_cellSize.x + _spacing.x))));
        rows = CeilDiv(count, fit);
    }
    float height =
        static_cast<float>(_padding.vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (auto* child : children) {
            // Both anchors sit on one point, so the size delta set next is the cell size itself
            // and doesn't depend on the parent's size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    Rect own = rectTransform().rect();
    float width = own.width;
    float height = own.height;
    int cellsX = 1;
    int cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    } else {
        auto fit = [](float room, float cell, float gap) {
            // The gap is added to the room because the last cell needs none after it: room 320,
            // cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from losing a
            // cell to float rounding, and the first test avoids dividing by zero.
            return cell + gap <= 0 ? 1
                                   : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(width - static_cast<float>(_padding.horizontal()), _cellSize.x, _spacing.x);
        cellsY = fit(height - static_cast<float>(_padding.vertical()), _cellSize.y, _spacing.y);
    }
    // The Corner values encode two bits: the remainder by 2 picks right, the quotient picks lower.
    // LowerLeft = 2 gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellsX;
        // Counts the cells in use rather than those that would fit, so that alignment works on the
        // visible block: 2 children where 5 columns fit give a block 2 wide.
        actualCellCountX = std::clamp(cellsX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellsY;
        actualCellCountY = std::clamp(cellsY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    Vector2 required{
        static_cast<float>(actualCellCountX) * _cellSize.x + static_cast<float>(actualCellCountX - 1) * _spacing.x,
        static_cast<float>(actualCellCountY) * _cellSize.y + static_cast<float>(actualCellCountY - 1) * _spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (_startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirroring happens within the used block: with 3 columns, child 3 has x = 0 and moves to
        // 3 - 1 - 0 = 2.
        if (cornerX == 1) {
            x = actualCellCountX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualCellCountY - 1 - y;
        }
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

} // namespace Platform::UI
