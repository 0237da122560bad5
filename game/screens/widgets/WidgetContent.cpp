/*
 * Teaches the component registry how to build the screen widgets from content.
 * RegisterWidgetContent registers each type under its content name, and where a type has fields, a
 * function copies them from the content node into the new component. Optional fields fall back to
 * the value the component already has, so the defaults live in the widget classes and not here.
 * Bad values are reported through Fail on the content node concerned.
 */
#include "game/screens/widgets/WidgetContent.h"

#include "game/screens/widgets/DoubleProgressBar.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/screens/widgets/FlexibleWidthGridLayout.h"
#include "game/screens/widgets/Line2D.h"
#include "game/screens/widgets/PartConditionUI.h"
#include "game/screens/widgets/RangeSliderComponent.h"
#include "game/screens/widgets/TabPageUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponentTypes.h"

#include <array>
#include <memory>
#include <string>

namespace App {

AppData::ItemConditionType ReadCondition(const engine::content::ContentNode& value) {
    const auto condition = static_cast<AppData::ItemConditionType>(value.AsInt());
    // The cast accepts whatever number the content holds, so the check has to follow it; the
    // message repeats the raw number.
    if (!AppData::IsDefined(condition)) {
        value.Fail("no part condition has the number " + std::to_string(value.AsInt()));
    }
    return condition;
}

namespace {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;


// An entry takes one of two forms: a reference to a shared asset, whose values are copied out, or
// an inline object with its own icon and condition number.
AppData::ItemConditionSO ReadConditionEntry(const ContentNode& entry, ComponentBuildContext& context) {
    if (entry.IsAssetRef()) {
        return *context.Asset<AppData::ItemConditionSO>(entry);
    }
    return {entry.GetString("Icon"), ReadCondition(entry.Get("Condition"))};
}

// A part can be in any condition, so a missing icon would leave a row showing another part's.
void ReadConditions(PartConditionUI& ui, const ContentNode& fields, ComponentBuildContext& context) {
    const ContentNode list = fields.Get("Conditions");
    // Emptied first, so the list ends up with the content's entries alone.
    ui.Conditions.clear();
    // Indexed by the condition's number, so it has room for 0 to 4; a condition numbered 5 would
    // need a longer array here.
    std::array<bool, 5> covered{};
    for (const ContentNode& entry : list.Items()) {
        // Order and duplicates are kept. When two entries name the same condition, SetCondition
        // finds the earlier one.
        ui.Conditions.push_back(ReadConditionEntry(entry, context));
        covered[static_cast<std::size_t>(ui.Conditions.back().Condition)] = true;
    }
    // Runs after the whole list is read, since entries may come in any order. Entries for 0, 1, 2
    // and 4 leave slot 3 false, and the content fails naming condition 3.
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (!covered[i]) {
            list.Fail("no icon for part condition " + std::to_string(i));
        }
    }
}


// The slot is the component's own pointer field, passed by reference so that ComponentRef can fill
// it. When the key is absent the field keeps its value, which is null for the slider's, the
// condition icon's and the tab's pointers, and those widgets check for null before use.
template <class T>
void OptionalRef(const ContentNode& fields, std::string_view key, ComponentBuildContext& context, T*& slot,
                 std::string_view typeName) {
    if (const auto value = fields.Find(key)) {
        context.ComponentRef(*value, slot, typeName);
    }
}

} // namespace

void RegisterWidgetContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors) {
    injectors.Register<RangeSliderComponent>(
        components, "RangeSliderComponent",
        [](RangeSliderComponent& slider, const ContentNode& fields, ComponentBuildContext& context) {
            OptionalRef(fields, "FillRect", context, slider.FillRect, "RectTransform");
            OptionalRef(fields, "HandleRect", context, slider.HandleRect, "RectTransform");
            OptionalRef(fields, "Label", context, slider.Label, "Text");
            // The current value doubles as the default, so content without the field leaves the
            // amount at 0.
            slider.FillAmount = fields.GetFloat("FillAmount", slider.FillAmount);
            slider.HandleAmount = fields.GetFloat("HandleAmount", slider.HandleAmount);
        });
    injectors.Register<DoubleProgressBar>(
        components, "DoubleProgressBar",
        [](DoubleProgressBar& bar, const ContentNode& fields, ComponentBuildContext& context) {
            OptionalRef(fields, "Progress1", context, bar.Progress1, "Image");
            OptionalRef(fields, "Progress2", context, bar.Progress2, "Image");
        });
    injectors.Register<PartConditionUI>(
        components, "PartConditionUI",
        [](PartConditionUI& ui, const ContentNode& fields, ComponentBuildContext& context) {
            ReadConditions(ui, fields, context);
            // Only stores the starting value. The image changes when SetCondition is called, not
            // here.
            if (const auto current = fields.Find("CurrentCondition")) {
                ui.CurrentCondition = ReadCondition(*current);
            }
            OptionalRef(fields, "ConditionImage", context, ui.ConditionImage, "Image");
        });
    injectors.Register<FlexibleWidthGridLayout>(
        components, "FlexibleWidthGridLayout",
        [](FlexibleWidthGridLayout& grid, const ContentNode& fields, ComponentBuildContext&) {
            grid.SetPadding(engine::ui::ReadPadding(fields, grid.Padding()));
            const int columns = fields.GetInt("columns", grid.Columns());
            // Zero and negative counts are refused before they reach the grid, and the failure is
            // raised on the "columns" node itself so that it points at the wrong field.
            if (columns < 1) {
                fields.Get("columns").Fail("a grid has at least 1 column");
            }
            grid.SetColumns(columns);
            grid.SetCellSize(fields.GetVec2("cellSize", grid.CellSize()));
            grid.SetSpacing(fields.GetVec2("spacing", grid.Spacing()));
            grid.SetLastItemFillsRowRemainder(
                fields.GetBool("LastItemFillsRowRemainder", grid.LastItemFillsRowRemainder()));
        });
    // No reading function is given, because a line gets its values from Spawn.
    injectors.Register<Line2D>(components, "Line2D");
    injectors.Register<DroppableTargetUI>(components, "DroppableTargetUI");
    injectors.Register<TabPageUI>(
        components, "TabPageUI",
        [](TabPageUI& tab, const ContentNode& fields, ComponentBuildContext& context) {
            // A tab without this field keeps a null toggle, which TabPageUI::Init then looks up on
            // the tab's own object.
            OptionalRef(fields, "Tab", context, tab.Tab, "Toggle");
            // The page is read with Get, not through OptionalRef, as a tab is expected to name
            // one. The callback holds the tab by reference, so the component must stay where it is
            // until the callback has run.
            context.ObjectRef(fields.Get("Page"),
                              [&tab](engine::core::SceneObject& page) { tab.Page = &page; });
        });
}

} // namespace App
