#include "game/screens/widgets/FlexibleWidthGridLayout.h"

#include "engine/core/RectTransform.h"

#include <algorithm>

namespace App {

void FlexibleWidthGridLayout::SetColumns(std::int32_t columns) {
    _columns = std::max<std::int32_t>(columns, 1);
    MarkDirty();
}

void FlexibleWidthGridLayout::SetCellSize(const glm::vec2& size) {
    _cellSize = size;
    MarkDirty();
}

void FlexibleWidthGridLayout::SetSpacing(const glm::vec2& spacing) {
    _spacing = spacing;
    MarkDirty();
}

void FlexibleWidthGridLayout::SetLastItemFillsRowRemainder(bool fills) {
    _lastItemFillsRowRemainder = fills;
    MarkDirty();
}

void FlexibleWidthGridLayout::SetOwnHeight(float height) {
    engine::core::RectTransform* rect = OwnRect();
    if (rect == nullptr || rect->Height() == height) {
        return;
    }
    // Through the size delta, so a rectangle stretched by its anchors gets the height too.
    glm::vec2 sizeDelta = rect->SizeDelta();
    sizeDelta.y += height - rect->Height();
    rect->SetSizeDelta(sizeDelta);
}

void FlexibleWidthGridLayout::CalculateLayoutInputHorizontal() {
    const auto& children = RectChildren();
    const float width = OwnSize(0);
    if (children.empty()) {
        SetOwnHeight(0.0f);
        SetLayoutInputForAxis(width, 0);
        SetLayoutInputForAxis(0.0f, 1);
        return;
    }
    const engine::ui::RectOffset& padding = Padding();
    const auto columns = static_cast<float>(_columns);
    _cellSize.x = (width - _spacing.x * (columns - 1.0f) - padding.Left - padding.Right) / columns;

    const int count = static_cast<int>(children.size());
    int row = 0;
    for (int i = 0; i < count; ++i) {
        row = i / _columns;
        const int column = i - row * _columns;
        const float x =
            _spacing.x * static_cast<float>(column) + _cellSize.x * static_cast<float>(column) + padding.Left;
        // The last child reaches the group's right edge; the right padding is not kept there.
        const float cellWidth = _lastItemFillsRowRemainder && i == count - 1 ? width - x : _cellSize.x;
        const float y =
            _spacing.y * static_cast<float>(row) + _cellSize.y * static_cast<float>(row) + padding.Top;
        engine::core::RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, x, cellWidth);
        SetChildAlongAxis(child, 1, y, _cellSize.y);
    }
    // The top padding is counted once per row, not once for the group: the scenes are laid out
    // with this height, so it stays.
    const float height = static_cast<float>(row + 1) * (_cellSize.y + _spacing.y + padding.Top);
    SetOwnHeight(height);
    SetLayoutInputForAxis(width, 0);
    SetLayoutInputForAxis(height, 1);
}

} // namespace App
