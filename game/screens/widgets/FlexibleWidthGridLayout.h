#pragma once

#include "engine/ui/LayoutGroup.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace App {

// A grid with a fixed number of columns whose cells share the group's width; the cell height is
// set in the scene. The group's height follows its rows. With LastItemFillsRowRemainder the last
// child stretches to the group's right edge, so a short last row has no gap.
//
// All the work happens in the horizontal measuring pass, which also places the children; the
// other passes do nothing.
class FlexibleWidthGridLayout final : public engine::ui::LayoutGroup {
public:
    std::int32_t Columns() const { return _columns; }
    void SetColumns(std::int32_t columns); // at least 1
    // The width is the one computed by the last layout pass.
    const glm::vec2& CellSize() const { return _cellSize; }
    void SetCellSize(const glm::vec2& size);
    const glm::vec2& Spacing() const { return _spacing; }
    void SetSpacing(const glm::vec2& spacing);
    bool LastItemFillsRowRemainder() const { return _lastItemFillsRowRemainder; }
    void SetLastItemFillsRowRemainder(bool fills);

protected:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

private:
    void SetOwnHeight(float height);

    std::int32_t _columns = 1;
    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    bool _lastItemFillsRowRemainder = false;
};

} // namespace App
