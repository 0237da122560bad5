/*
 * Builds small UI scenes from JSON text and checks the components that come out. The fixture
 * registers the UI component types once per test, and Build turns a JSON string into a live object
 * tree inside the fixture's scene. The first test reads fields and references back from one large
 * canvas, and the second drives a dropdown with taps through its authored list. The last feeds in
 * bad fields and checks the text of the resulting ContentError. References resolve only after the
 * whole tree exists, so a component may name an object that is built later.
 */
#include "engine/ui/UiComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Holds what a build needs for the length of one test. Members are destroyed in reverse order of
// declaration, so the scene and the components in it go before the registry and the layers.
class UiComponentTypesTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so the registry can be filled here
    // and is complete before a test calls Build.
    UiComponentTypesTest() { RegisterUiComponents(_registry); }

    // Parses under a fixed file name, which error messages then quote, and builds into _scene. The
    // returned root lives in that scene, so it is good for as long as the fixture is.
    core::SceneObject& Build(std::string_view json) {
        const content::ContentNode node = content::ContentNode::Parse("scenes/Test.json", json);
        content::ComponentBuildContext context(_scene, nullptr);
        core::SceneObject& root =
            content::BuildObjectTree(node, nullptr, {_registry, _layers, nullptr}, context);
        // This has to follow the tree build: the slider on Bar names Canvas/Bar/Fill, a child that
        // is authored after it. An unknown path such as Nowhere makes Build throw instead of
        // returning a root.
        context.ResolveReferences();
        return root;
    }

    content::ComponentRegistry _registry;
    core::Layers _layers;
    core::Scene _scene{"UI"};
};

TEST_F(UiComponentTypesTest, AuthoredWidgetsAreBuiltWithTheirFieldsAndReferences) {
    // Paths inside the JSON start at the root's own name, as in Canvas/Bar/Fill, while the Find
    // calls below start beneath the root, as in Bar/Fill. The event system carries the tag
    // Untagged, and the click at the end still works, so pointer input does not depend on the tag.
    core::SceneObject& root = Build(R"({
        "name": "Canvas", "layer": "UI",
        "components": [{"type": "Canvas", "ScreenSize": [800, 600], "SortOrder": 3},
                       {"type": "CanvasGroup", "Alpha": 0.5}],
        "children": [
            {"name": "EventSystem", "tag": "Untagged", "components": [{"type": "EventSystem", "DragThreshold": 4}]},
            {"name": "Bar", "components": [
                {"type": "RectTransform", "SizeDelta": [200, 20]},
                {"type": "Image", "Sprite": "Bar", "Type": "Filled", "FillAmount": 0.3, "Color": "#26AD60"},
                {"type": "Slider", "MinValue": 0, "MaxValue": 10, "WholeNumbers": true, "Value": 6.6,
                 "FillRect": "Canvas/Bar/Fill"}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
            {"name": "Tabs", "components": [{"type": "ToggleGroup"}],
             "children": [
                {"name": "Yard", "components": [{"type": "RectTransform"}, {"type": "Toggle", "IsOn": true, "Group": "Canvas/Tabs"}]},
                {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "Toggle", "IsOn": true, "Group": "Canvas/Tabs"}]}]},
            {"name": "Sort", "components": [
                {"type": "RectTransform"},
                {"type": "Dropdown", "Options": ["Cost", "Condition", "Value"], "Value": 1, "CaptionText": "Canvas/Sort/Label"}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                 {"type": "Text", "Text": "<b>x</b>", "FontSize": 24, "Alignment": "MiddleCenter", "RaycastTarget": false}]}]},
            {"name": "Grid", "components": [{"type": "RectTransform"},
                {"type": "GridLayoutGroup", "CellSize": [64, 64], "Padding": [1, 2, 3, 4],
                 "Constraint": "FixedColumnCount", "ConstraintCount": 3}]},
            {"name": "Close", "components": [{"type": "RectTransform", "SizeDelta": [50, 50]},
                {"type": "Image"}, {"type": "Button", "Interactable": true}]}
        ]})");

    // GetComponent yields null when the component is absent, so the assert ends the test here
    // before the pointer is used.
    auto* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortOrder(), 3);
    // The JSON lists no RectTransform on the root, yet one is found there, with the authored
    // ScreenSize as its size.
    EXPECT_EQ(canvas->GetComponent<core::RectTransform>()->Size(), glm::vec2(800.0f, 600.0f));
    EXPECT_FLOAT_EQ(root.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    // The layer is authored by name and read back as a number: a default Layers table gives UI the
    // index 5.
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_FLOAT_EQ(
        root.GetTransform().Find("EventSystem")->Object().GetComponent<EventSystem>()->DragThreshold(), 4.0f);

    core::SceneObject& bar = root.GetTransform().Find("Bar")->Object();
    auto* image = bar.GetComponent<Image>();
    EXPECT_EQ(image->Sprite(), "Bar");
    EXPECT_EQ(image->Type(), Image::ImageType::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
    // Comparing as bytes avoids float rounding. The text has six hex digits and no alpha, which
    // reads as the opaque 255.
    EXPECT_EQ(ToColor32(image->Color()), (Color32{0x26, 0xAD, 0x60, 255}));
    auto* slider = bar.GetComponent<Slider>();
    // WholeNumbers applies to the authored value too: 6.6 lies within 0 to 10 and rounds to 7.
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    EXPECT_EQ(slider->FillRect(),
              root.GetTransform().Find("Bar/Fill")->Object().GetComponent<core::RectTransform>());
    // The fill follows the rounded value and not the authored one: 7 of a range of 10 puts the
    // right anchor at 0.7, where 6.6 would have given 0.66.
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.7f);

    auto* group = root.GetTransform().Find("Tabs")->Object().GetComponent<ToggleGroup>();
    // Both toggles must have joined before the index below is used, hence an assert and not an
    // expect.
    ASSERT_EQ(group->Toggles().size(), 2u);
    // Yard and Shop are both authored as on, but the group keeps one.
    EXPECT_EQ(group->FirstActiveToggle(), group->Toggles()[1]); // the later one won

    auto* dropdown = root.GetTransform().Find("Sort")->Object().GetComponent<Dropdown>();
    EXPECT_EQ(dropdown->Options().size(), 3u);
    EXPECT_EQ(dropdown->Value(), 1);
    auto* label = root.GetTransform().Find("Sort/Label")->Object().GetComponent<Text>();
    // The caption was authored as <b>x</b>; the dropdown overwrites it with the option at index 1
    // of Cost, Condition, Value.
    EXPECT_EQ(label->GetText(), "Condition");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->RaycastTarget());

    auto* grid = root.GetTransform().Find("Grid")->Object().GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    // The four padding numbers fill RectOffset in the order in which they are written.
    EXPECT_EQ(grid->Padding(), (RectOffset{1.0f, 2.0f, 3.0f, 4.0f}));

    // The authored button works through the ray cast.
    core::SceneObject& close = root.GetTransform().Find("Close")->Object();
    int clicks = 0;
    close.GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    PointerInput pointer(_scene);
    EXPECT_TRUE(pointer.ClickObject(close));
    EXPECT_EQ(clicks, 1);
}

// An authored open list: tapping the dropdown shows it, tapping an item picks that option and hides
// it; with re-selection raised, the option already shown is reported again.
TEST_F(UiComponentTypesTest, DropdownListItemsPickTheirOptionsThroughTaps) {
    // The two items are 60 high and 100 apart, which leaves a gap of 40, so a tap inside one
    // cannot land on the other. The dropdown starts at option 0, so the first pick of Year is a
    // real change.
    core::SceneObject& root = Build(R"({
        "name": "Canvas", "layer": "UI",
        "components": [{"type": "Canvas", "ScreenSize": [800, 600]}],
        "children": [
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Sort", "components": [{"type": "RectTransform", "SizeDelta": [200, 60]}, {"type": "Image"},
                {"type": "Dropdown", "Options": ["Price", "Year"], "RaiseOnReselect": true,
                 "List": "Canvas/List", "Items": ["Canvas/List/Price", "Canvas/List/Year"]}]},
            {"name": "List", "active": true, "components": [{"type": "RectTransform"}], "children": [
                {"name": "Price", "components": [{"type": "RectTransform", "SizeDelta": [200, 60],
                    "AnchoredPosition": [0, -100]}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Year", "components": [{"type": "RectTransform", "SizeDelta": [200, 60],
                    "AnchoredPosition": [0, -200]}, {"type": "Image"}, {"type": "Button"}]}]}
        ]})");
    auto& sort = root.GetTransform().Find("Sort")->Object();
    auto& list = root.GetTransform().Find("List")->Object();
    auto* dropdown = sort.GetComponent<Dropdown>();
    ASSERT_EQ(dropdown->Items().size(), 2u);
    // The list is authored as active, so it is the dropdown that hides it during the build.
    EXPECT_FALSE(list.ActiveSelf()); // closed until tapped
    std::vector<int> heard;
    dropdown->OnValueChanged.AddListener([&](int value) { heard.push_back(value); });
    PointerInput pointer(_scene);

    EXPECT_TRUE(pointer.ClickObject(sort));
    EXPECT_TRUE(list.ActiveSelf());
    // Year is the second entry of Items and therefore picks option 1. The pairing goes by position
    // in that array, not by the object's name.
    EXPECT_TRUE(pointer.ClickObject(root.GetTransform().Find("List/Year")->Object()));
    EXPECT_FALSE(list.ActiveSelf());
    EXPECT_EQ(dropdown->Value(), 1);
    pointer.ClickObject(sort);
    pointer.ClickObject(root.GetTransform().Find("List/Year")->Object());
    // The second pick leaves the value at 1 and is heard only because RaiseOnReselect is set;
    // without it the journal would hold a single 1.
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));

    pointer.ClickObject(sort);
    // List is a sibling of Sort and not its child, so deactivating Sort does not reach it through
    // the hierarchy. The dropdown has to hide it, which is why the list's own flag is checked.
    sort.SetActive(false); // a closing panel takes its open list with it
    EXPECT_FALSE(list.ActiveSelf());
}

TEST_F(UiComponentTypesTest, BadFieldsNameTheFileAndTheField) {
    // Each case breaks one rule: an enum name outside the set, a path to nothing, a target without
    // the needed component (twice), a number below its minimum, and a padding with two numbers
    // where four are needed. In the two target cases the path A names the object itself, so the
    // lookup succeeds and the component check fails.
    const struct {
        const char* Json;
        const char* Expected;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "Image", "Type": "Tiled"}]})", "unknown value Tiled"},
        {R"({"name": "A", "components": [{"type": "Toggle", "Group": "Nowhere"}]})", "Nowhere"},
        {R"({"name": "A", "components": [{"type": "Slider", "FillRect": "A"}]})", "A has no RectTransform"},
        {R"({"name": "A", "components": [{"type": "Dropdown", "Items": ["A"]}]})", "A has no Button"},
        {R"({"name": "A", "components": [{"type": "GridLayoutGroup", "ConstraintCount": 0}]})", "at least 1"},
        {R"({"name": "A", "components": [{"type": "HorizontalLayoutGroup", "Padding": [1, 2]}]})", "Padding"},
    };
    // The fixture is made once per test, not once per case, so the cases all build into the same
    // scene.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            Build(c.Json);
            // A non-fatal failure, so the remaining cases still run. An exception of another type
            // is not caught here and would end the whole test.
            ADD_FAILURE() << "built without an error";
        } catch (const content::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("scenes/Test.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::ui
