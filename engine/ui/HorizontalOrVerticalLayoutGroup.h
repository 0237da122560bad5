#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row (horizontal) or a column (vertical), `Spacing` apart, each at its preferred
// size. Controlling a child's size on an axis sets it: across the row or column it fills the inner
// size with force-expand (else takes its preferred size, at most the inner size); along it, its
// preferred size plus an equal share of the spare room when force-expand is on. Without control,
// force-expand spreads the children over the room instead.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return _childControl[0]; }
    bool ChildControlHeight() const { return _childControl[1]; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return _childForceExpand[0]; }
    bool ChildForceExpandHeight() const { return _childForceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool reverse);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical)
        : _vertical(vertical) {}

    void CalculateLayoutInputHorizontal() override { CalculateAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

private:
    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    bool IsMainAxis(int axis) const { return (axis == 1) == _vertical; }

    bool _vertical;
    float _spacing = 0.0f;
    bool _childControl[2] = {false, false};
    bool _childForceExpand[2] = {false, false};
    bool _reverse = false;
};

} // namespace engine::ui
