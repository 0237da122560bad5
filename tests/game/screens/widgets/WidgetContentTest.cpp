/*
 * Builds widgets from JSON templates and checks that fields and references arrive as written and
 * that broken content is refused with a telling error. The fixture registers the engine's UI
 * components and the game's widgets in one registry. Build parses the text, creates the object
 * tree and then resolves references; Find fetches the finished components by path. The good
 * template covers six widgets at once, while the broken ones are tried one at a time.
 */
#include "game/screens/widgets/WidgetContent.h"

#include "game/screens/widgets/DoubleProgressBar.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/screens/widgets/FlexibleWidthGridLayout.h"
#include "game/screens/widgets/Line2D.h"
#include "game/screens/widgets/PartConditionUI.h"
#include "game/screens/widgets/RangeSliderComponent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace App {
namespace {

using engine::core::SceneObject;

// Every object built here lives in _scene, so the references returned by Build and Find are good
// for the length of a test.
class WidgetContentTest : public ::testing::Test {
protected:
    WidgetContentTest() {
        engine::ui::RegisterUiComponents(_registry);
        RegisterWidgetContent(_registry, _injectors);
    }

    // References are resolved once the whole tree exists, because a component may name an object
    // that comes later in the JSON, as the slider does with its own children. Broken content
    // leaves this function as a ContentError.
    SceneObject& Build(std::string_view json) {
        const auto node = engine::content::ContentNode::Parse("templates/Widgets.json", json);
        engine::content::ComponentBuildContext context(_scene, nullptr);
        SceneObject& root =
            engine::content::BuildObjectTree(node, nullptr, {_registry, _layers, nullptr}, context);
        context.ResolveReferences();
        return root;
    }
    template <class T>
    T& Find(SceneObject& root, const char* path) {
        // Paths are relative to the root here, for example "Slider/Fill", whereas the references
        // inside the JSON start with the root's name, "Row/Slider/Fill". An empty path means the
        // root itself.
        engine::core::Transform* found =
            path[0] == '\0' ? &root.GetTransform() : root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        T* component = found->Object().GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    engine::content::ComponentRegistry _registry;
    engine::compose::ComponentInjectors _injectors;
    engine::core::Layers _layers;
    engine::core::Scene _scene{"UI"};
};

// One icon for each condition number from 0 to 4. PartConditionUI refuses a list with a gap, so
// the good template needs all five.
constexpr const char* AllConditions = R"([
    {"Icon": "Condition-Scrap", "Condition": 0}, {"Icon": "Condition-Poor", "Condition": 1},
    {"Icon": "Condition-Good", "Condition": 2}, {"Icon": "Condition-Excellent", "Condition": 3},
    {"Icon": "Condition-New", "Condition": 4}])";

// One tree holds all the widgets, and its values differ from one another where a mix-up could go
// unnoticed, such as the paddings 1, 2, 3, 4 and the two slider amounts.
TEST_F(WidgetContentTest, WidgetsAreBuiltWithTheirFieldsAndReferences) {
    SceneObject& root = Build(std::string(R"({
        "name": "Row",
        "components": [{"type": "RectTransform", "SizeDelta": [300, 200]}],
        "children": [
            {"name": "Slider", "components": [
                {"type": "RectTransform"},
                {"type": "RangeSliderComponent", "FillRect": "Row/Slider/Fill", "HandleRect": "Row/Slider/Handle",
                 "Label": "Row/Slider/Label", "FillAmount": 0.25, "HandleAmount": 0.5}],
             "children": [
                {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
            {"name": "Bars", "components": [
                {"type": "DoubleProgressBar", "Progress1": "Row/Bars/One", "Progress2": "Row/Bars/Two"}],
             "children": [
                {"name": "One", "components": [{"type": "Image"}]},
                {"name": "Two", "components": [{"type": "Image"}]}]},
            {"name": "Condition", "components": [
                {"type": "Image"},
                {"type": "PartConditionUI", "ConditionImage": "Row/Condition", "CurrentCondition": 3,
                 "Conditions": )") +
                              AllConditions + R"(}]},
            {"name": "Grid", "components": [
                {"type": "RectTransform"},
                {"type": "FlexibleWidthGridLayout", "columns": 4, "cellSize": [0, 120], "spacing": [8, 6],
                 "LastItemFillsRowRemainder": true, "Padding": [1, 2, 3, 4]}]},
            {"name": "Trash", "components": [{"type": "RectTransform"}, {"type": "DroppableTargetUI"}]},
            {"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Line2D"}]}]
    })");

    auto& slider = Find<RangeSliderComponent>(root, "Slider");
    // The JSON names an object and the field receives a component of it: the RectTransform for the
    // two rects, the Text for the label.
    EXPECT_EQ(slider.FillRect, Find<engine::ui::Image>(root, "Slider/Fill").Rect());
    EXPECT_EQ(slider.HandleRect, Find<engine::ui::Image>(root, "Slider/Handle").Rect());
    EXPECT_EQ(slider.Label, &Find<engine::ui::Text>(root, "Slider/Label"));
    EXPECT_FLOAT_EQ(slider.FillAmount, 0.25f);
    EXPECT_FLOAT_EQ(slider.HandleAmount, 0.5f);

    auto& bars = Find<DoubleProgressBar>(root, "Bars");
    EXPECT_EQ(bars.Progress1, &Find<engine::ui::Image>(root, "Bars/One"));
    EXPECT_EQ(bars.Progress2, &Find<engine::ui::Image>(root, "Bars/Two"));

    auto& condition = Find<PartConditionUI>(root, "Condition");
    // The reference points back at the object that carries the widget, so the image and the widget
    // share one object.
    EXPECT_EQ(condition.ConditionImage, &Find<engine::ui::Image>(root, "Condition"));
    // Conditions are written as numbers in the JSON: 3 becomes Excellent here, and 1 becomes Poor
    // in the list below.
    EXPECT_EQ(condition.CurrentCondition, AppData::ItemConditionType::Excellent);
    ASSERT_EQ(condition.Conditions.size(), 5u);
    EXPECT_EQ(condition.Conditions[1].Icon, "Condition-Poor");
    EXPECT_EQ(condition.Conditions[1].Condition, AppData::ItemConditionType::Poor);

    auto& grid = Find<FlexibleWidthGridLayout>(root, "Grid");
    EXPECT_EQ(grid.Columns(), 4);
    EXPECT_EQ(grid.CellSize(), glm::vec2(0.0f, 120.0f));
    EXPECT_EQ(grid.Spacing(), glm::vec2(8.0f, 6.0f));
    EXPECT_TRUE(grid.LastItemFillsRowRemainder());
    EXPECT_EQ(grid.Padding(), (engine::ui::RectOffset{1.0f, 2.0f, 3.0f, 4.0f}));
    // The results are not used; Find itself reports a failure when the object or the component is
    // absent. These two widgets have no fields to check.
    Find<DroppableTargetUI>(root, "Trash");
    Find<Line2D>(root, "Line");
}

// Each case breaks one rule and expects a message that says what is wrong. A list holding just
// condition 2 is reported for the first gap, number 0. An entry numbered 7 is reported as unknown,
// even though that list has gaps too. The last case refers to its own object, which exists but has
// no RectTransform.
TEST_F(WidgetContentTest, BrokenWidgetContentNamesTheField) {
    const struct {
        const char* Component;
        const char* Problem;
    } cases[] = {
        {R"({"type": "FlexibleWidthGridLayout", "columns": 0})", "at least 1 column"},
        {R"({"type": "PartConditionUI", "Conditions": [{"Icon": "Condition-Good", "Condition": 2}]})",
         "no icon for part condition 0"},
        {R"({"type": "PartConditionUI", "Conditions": [{"Icon": "Condition-Good", "Condition": 7}]})",
         "no part condition has the number 7"},
        {R"({"type": "RangeSliderComponent", "FillRect": "Widget"})", "has no RectTransform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Component);
        // Wraps the component in an object called "Widget", the name that the slider case refers
        // to.
        const std::string json = std::string(R"({"name": "Widget", "components": [)") + c.Component + "]}";
        try {
            Build(json);
            // Reached when Build did not throw, which means the broken content was accepted.
            ADD_FAILURE() << "built";
        } catch (const engine::content::ContentError& error) {
            // Looks for the phrase anywhere in the message, so the wording around it may change
            // without breaking the test.
            EXPECT_NE(std::string(error.what()).find(c.Problem), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace App
