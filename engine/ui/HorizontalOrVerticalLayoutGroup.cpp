/*
 * Lays children out one after another along a main axis and aligns each separately on the other
 * axis. CalculateAlongAxis stores a preferred size that SetChildrenAlongAxis reads back to find
 * the spare room, so an axis has to be measured before it is placed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    _childControl[0] = width;
    _childControl[1] = height;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _childForceExpand[0] = width;
    _childForceExpand[1] = height;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool reverse) {
    _reverse = reverse;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const auto& children = RectChildren();
    float total = padding;
    if (IsMainAxis(axis)) {
        for (const core::RectTransform* child : children) {
            total += ChildPreferredSize(*child, axis);
        }
        // The size is unsigned, so subtracting one from an empty list would wrap round to a huge
        // gap count.
        if (!children.empty()) {
            total += _spacing * static_cast<float>(children.size() - 1);
        }
    } else {
        // Across the main axis the largest child decides: children of 30 and 50 with 10 of padding
        // give 60, and no children give the padding alone.
        for (const core::RectTransform* child : children) {
            total = std::max(total, ChildPreferredSize(*child, axis) + padding);
        }
    }
    SetLayoutInputForAxis(total, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const auto& children = RectChildren();
    const std::size_t count = children.size();
    const float size = OwnSize(axis);
    const bool control = _childControl[axis];
    const bool expand = _childForceExpand[axis];
    const float alignment = AlignmentOnAxis(ChildAlignment(), axis);

    if (!IsMainAxis(axis)) {
        const float inner = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (core::RectTransform* child : children) {
            const float preferred = ChildPreferredSize(*child, axis);
            const float childSize = control ? (expand ? inner : std::min(preferred, inner)) : preferred;
            const float start = GetStartOffset(axis, childSize);
            SetChildAlongAxis(*child, axis, start, childSize);
        }
        return;
    }

    const float preferredTotal = GetPreferredSize(axis);
    // Spare room never goes below zero, so children that need more than the group has overflow it
    // instead of shrinking. With a size of 300, a preferred total of 240 and 3 children, each
    // share is 20.
    const float spare = std::max(0.0f, size - preferredTotal);
    const float share = expand && count > 0 ? spare / static_cast<float>(count) : 0.0f;
    // Expanded slots use up the spare room, so they start right at the padding. Otherwise the
    // whole block is aligned; the padding is taken off the total first because GetStartOffset adds
    // it again.
    float pos = expand ? (axis == 0 ? Padding().Left : Padding().Top)
                       : GetStartOffset(axis, preferredTotal - (axis == 0 ? Padding().Horizontal()
                                                                          : Padding().Vertical()));
    for (std::size_t n = 0; n < count; ++n) {
        // Reversing changes only which child comes next; positions still advance from the left or
        // top.
        core::RectTransform& child = *children[_reverse ? count - 1 - n : n];
        const float preferred = ChildPreferredSize(child, axis);
        const float slot = preferred + share;
        if (control) {
            SetChildAlongAxis(child, axis, pos, slot);
        } else {
            // An uncontrolled child keeps its preferred size and is aligned inside its slot: with
            // a share of 20 and a factor of 0.5 it starts 10 pixels in.
            SetChildAlongAxis(child, axis, pos + (slot - preferred) * alignment, preferred);
        }
        pos += slot + _spacing;
    }
}

} // namespace engine::ui
