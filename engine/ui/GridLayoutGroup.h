#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, filled row by row (or column by column), from the top-left.
// The number of columns is fixed, follows from a fixed number of rows, or (flexible) is as many as
// fit the group's width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const glm::vec2& CellSize() const { return _cellSize; }
    void SetCellSize(const glm::vec2& size);
    const glm::vec2& Spacing() const { return _spacing; }
    void SetSpacing(const glm::vec2& spacing);
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count); // at least 1

protected:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int FittingCells(int axis) const;

    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine::ui
