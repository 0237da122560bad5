#pragma once

// The content types of the common widgets of the screens, with their fields:
//   RangeSliderComponent     "FillRect", "HandleRect" (rectangles), "Label" (text), "FillAmount",
//   "HandleAmount" DoubleProgressBar        "Progress1", "Progress2" (images) PartConditionUI "Conditions"
//   (ItemConditionSO assets or {"Icon", "Condition"} entries, one for
//                            every condition), "CurrentCondition", "ConditionImage" (image)
//   FlexibleWidthGridLayout  "columns" (at least 1), "cellSize", "spacing", "LastItemFillsRowRemainder",
//                            "Padding" ([left, right, top, bottom])
//   Line2D                   none: its parent, ends, width and colour come with each spawn
//   DroppableTargetUI        none
//   TabPageUI                "Tab" (toggle; the object's own when not named), "Page" (the object shown
//                            while the tab is on)
// DraggableItemUI is abstract: the rows deriving from it register themselves.

namespace engine::compose {
class ComponentInjectors;
}
#include "game/records/ItemConditionType.h"

namespace engine::content {
class ComponentRegistry;
class ContentNode;
} // namespace engine::content

namespace App {

// A part condition written as its number; anything else fails the content naming the value.
AppData::ItemConditionType ReadCondition(const engine::content::ContentNode& value);

void RegisterWidgetContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors);

} // namespace App
