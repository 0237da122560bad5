/*
 * Measures and places children on a grid of equal cells. The base class's rebuild calls the two
 * measuring methods first and then SetCellsAlongAxis once per axis. Each pass works out columns
 * and rows afresh from the child count, the constraint and, for a flexible grid, the group's own
 * size, so no grid shape is stored between passes. A setter only marks the layout dirty.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Rounds up, so 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. A divisor of zero or less
// yields 0 instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::SetCellSize(const glm::vec2& size) {
    _cellSize = size;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(const glm::vec2& spacing) {
    _spacing = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    _startAxis = axis;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    MarkDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // SetCellsAlongAxis divides by this count and takes a remainder with it, so it must not reach
    // zero.
    _constraintCount = std::max(count, 1);
    MarkDirty();
}

// n cells have only n - 1 gaps, so one spacing is added to the room before dividing by cell plus
// gap. With 320 pixels of inner room, cells of 100 and a spacing of 10, 330 / 110 gives 3 cells.
int GridLayoutGroup::FittingCells(int axis) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const float step = _cellSize[axis] + _spacing[axis];
    // A spacing negative enough to cancel the cell size would make the division meaningless, so
    // the line falls back to one cell.
    if (step <= 0.0f) {
        return 1;
    }
    // The small allowance keeps a row that fits exactly from losing its last cell to rounding.
    const float fit = std::floor((OwnSize(axis) - padding + _spacing[axis] + 0.001f) / step);
    return std::max(1, static_cast<int>(fit));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int count = static_cast<int>(RectChildren().size());
    int columns = 0;
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        columns = _constraintCount;
        break;
    case Constraint::FixedRowCount:
        columns = CeilDiv(count, _constraintCount);
        break;
    case Constraint::Flexible:
        // Asks for a roughly square grid: 5 children give a root of about 2.24, hence 3 columns.
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        break;
    }
    // Without the check, zero columns would still add one negative gap.
    const float width = columns > 0 ? _cellSize.x * columns + _spacing.x * (columns - 1) : 0.0f;
    SetLayoutInputForAxis(Padding().Horizontal() + width, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        rows = CeilDiv(count, _constraintCount);
        break;
    case Constraint::FixedRowCount:
        rows = _constraintCount;
        break;
    case Constraint::Flexible:
        rows = CeilDiv(count, FittingCells(0));
        break;
    }
    const float height = rows > 0 ? _cellSize.y * rows + _spacing.y * (rows - 1) : 0.0f;
    SetLayoutInputForAxis(Padding().Vertical() + height, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        columns = _constraintCount;
        rows = CeilDiv(count, columns);
        break;
    case Constraint::FixedRowCount:
        rows = _constraintCount;
        columns = CeilDiv(count, rows);
        break;
    case Constraint::Flexible:
        columns = FittingCells(0);
        rows = FittingCells(1);
        break;
    }
    const bool horizontal = _startAxis == Axis::Horizontal;
    // The number of children placed before the filling wraps to the next line.
    const int perLine = horizontal ? columns : rows;
    int usedColumns = 0;
    int usedRows = 0;
    if (horizontal) {
        // Only occupied cells count towards the aligned block: 2 children where 4 columns fit are
        // aligned as 2 columns, not 4.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const int used = axis == 0 ? usedColumns : usedRows;
    const float required = _cellSize[axis] * used + _spacing[axis] * (used - 1);
    const float start = GetStartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 5 lands in column 2, row 1 when filling by rows, and in column 1,
        // row 2 when filling by columns.
        const int column = horizontal ? i % perLine : i / perLine;
        const int row = horizontal ? i / perLine : i % perLine;
        const int cell = axis == 0 ? column : row;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + (_cellSize[axis] + _spacing[axis]) * cell, _cellSize[axis]);
    }
}

} // namespace engine::ui
