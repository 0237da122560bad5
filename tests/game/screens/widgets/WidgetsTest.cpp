/*
 * Checks the layout arithmetic and display rules of three UI widgets by building small scenes in
 * memory, calling the widget directly and reading back rectangles, anchors, sprites and log text.
 * The grid and the slider have fixtures that own a scene and wire up one widget, while the
 * condition widget is set up inside its single test. No frames are run here. A grid test therefore
 * has to call Rebuild after changing settings or children and before it reads geometry, whereas
 * the slider and the condition widget must show their result as soon as the setter returns.
 */
#include "game/screens/widgets/FlexibleWidthGridLayout.h"
#include "game/screens/widgets/PartConditionUI.h"
#include "game/screens/widgets/RangeSliderComponent.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace App {
namespace {

using engine::core::RectTransform;
using engine::core::SceneObject;

// ---- FlexibleWidthGridLayout ---------------------------------------------------------------------

class FlexibleWidthGridLayoutTest : public ::testing::Test {
protected:
    // The pivot sits at the top-left corner, so when Rebuild changes the group's height the
    // rectangle grows downwards and its top edge stays put.
    FlexibleWidthGridLayoutTest() {
        _groupRect = &_group.AddComponent<RectTransform>();
        _groupRect->SetPivot({0.0f, 1.0f});
        _groupRect->SetSizeDelta({300.0f, 500.0f});
        _grid = &_group.AddComponent<FlexibleWidthGridLayout>();
    }

    RectTransform& AddChild() {
        SceneObject& child = _scene.CreateObject("Cell", &_group.GetTransform());
        auto& rect = child.AddComponent<RectTransform>();
        rect.SetSizeDelta({10.0f, 10.0f});
        return rect;
    }
    // The child's left and top edges, from the group's top-left corner.
    float Left(const RectTransform& child) const {
        return child.WorldRect().Min.x - _groupRect->WorldRect().Min.x;
    }
    // World y grows upwards, so the child's edge is subtracted from the group's to get a distance
    // that grows downwards: a cell in the second row of 40-high cells gives 40.
    float Top(const RectTransform& child) const {
        return _groupRect->WorldRect().Max.y - child.WorldRect().Max.y;
    }

    // The order of these members matters: _group is created from _scene in its initialiser. The
    // pointers do not own anything; they refer to components on the scene's objects and are filled
    // in by the constructor.
    engine::core::Scene _scene{"UI"};
    SceneObject& _group = _scene.CreateObject("Grid");
    RectTransform* _groupRect = nullptr;
    FlexibleWidthGridLayout* _grid = nullptr;
};

TEST_F(FlexibleWidthGridLayoutTest, CellsShareTheWidthAndTheLastCanFillItsRow) {
    const struct {
        const char* Name;
        int Columns;
        float Width;
        glm::vec2 Spacing;
        engine::ui::RectOffset Padding;
        int Children;
        bool LastFills;
        // Padding on both sides and the gaps between columns are taken off before the width is
        // shared. In the padded case that is (220 - 10 - 10 - 10) / 2 = 95.
        float CellWidth;
        // With five children in three columns the last one has index 4, so it sits in the second
        // row and second column: left 100, top 40, and filling the row leaves 300 - 100 = 200. In
        // the padded case the filled cell spans 220 - 10 = 210, from the left padding to the
        // group's right edge.
        float LastLeft, LastTop, LastWidth;
        // Spacing is counted after the last row as well: three rows of 40 + 4 give 132. The padded
        // case gives 2 * (40 + 5 + 6) = 102.
        float Height;
    } cases[] = {
        {"three columns, four children, last fills",
         3,
         300.0f,
         {0.0f, 0.0f},
         {},
         4,
         true,
         100.0f,
         0.0f,
         40.0f,
         300.0f,
         80.0f},
        {"three columns, last does not fill",
         3,
         300.0f,
         {0.0f, 0.0f},
         {},
         4,
         false,
         100.0f,
         0.0f,
         40.0f,
         100.0f,
         80.0f},
        {"last fills in the middle of its row",
         3,
         300.0f,
         {0.0f, 0.0f},
         {},
         5,
         true,
         100.0f,
         100.0f,
         40.0f,
         200.0f,
         80.0f},
        // The top padding is counted in every row's height.
        {"spacing and padding",
         2,
         220.0f,
         {10.0f, 5.0f},
         {10.0f, 10.0f, 6.0f, 0.0f},
         3,
         true,
         95.0f,
         10.0f,
         51.0f,
         210.0f,
         102.0f},
        {"one column", 1, 300.0f, {0.0f, 4.0f}, {}, 3, false, 300.0f, 0.0f, 88.0f, 300.0f, 132.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Iterates over a copy of the child list, so destroying children cannot disturb the loop.
        for (engine::core::Transform* child : std::vector(_group.GetTransform().Children())) {
            child->Object().Destroy();
        }
        // The previous case's cells have to be gone before new ones are added, or they would be
        // laid out and counted with this case's children.
        _scene.FlushDestroyed();
        _groupRect->SetSizeDelta({c.Width, 500.0f});
        _grid->SetColumns(c.Columns);
        // The width of 1 matches no expected cell width, so the check on CellSize().x passes only
        // if Rebuild has replaced it. The height of 40 is kept as given.
        _grid->SetCellSize({1.0f, 40.0f});
        _grid->SetSpacing(c.Spacing);
        _grid->SetPadding(c.Padding);
        _grid->SetLastItemFillsRowRemainder(c.LastFills);
        std::vector<RectTransform*> children;
        for (int i = 0; i < c.Children; ++i) {
            children.push_back(&AddChild());
        }
        _grid->Rebuild();

        EXPECT_FLOAT_EQ(_grid->CellSize().x, c.CellWidth);
        EXPECT_FLOAT_EQ(Left(*children.front()), c.Padding.Left);
        EXPECT_FLOAT_EQ(Top(*children.front()), c.Padding.Top);
        EXPECT_FLOAT_EQ(children.front()->Width(), c.CellWidth);
        EXPECT_FLOAT_EQ(children.front()->Height(), 40.0f);
        const RectTransform& last = *children.back();
        EXPECT_FLOAT_EQ(Left(last), c.LastLeft);
        EXPECT_FLOAT_EQ(Top(last), c.LastTop);
        EXPECT_FLOAT_EQ(last.Width(), c.LastWidth);
        EXPECT_FLOAT_EQ(_groupRect->Height(), c.Height);
        // Axis 1 is the vertical one: the preferred size has to agree with the height that Rebuild
        // gave the group.
        EXPECT_FLOAT_EQ(_grid->GetPreferredSize(1), c.Height);
    }
}

TEST_F(FlexibleWidthGridLayoutTest, AnEmptyGridHasNoHeight) {
    _grid->SetColumns(3);
    _grid->Rebuild();
    EXPECT_FLOAT_EQ(_groupRect->Height(), 0.0f);

    // Emptied after holding rows, on the next frame's rebuild.
    AddChild();
    _grid->Rebuild();
    // Proves that the grid had height to lose; otherwise the zero below would show nothing.
    ASSERT_GT(_groupRect->Height(), 0.0f);
    // The child is switched off, not destroyed, so this also fixes the rule that inactive children
    // take no cell.
    _group.GetTransform().GetChild(0).Object().SetActive(false);
    _grid->Rebuild();
    EXPECT_FLOAT_EQ(_groupRect->Height(), 0.0f);
}

// A column count of zero is raised to one when it is set, so the single cell gets the whole 300
// instead of a share divided by zero.
TEST_F(FlexibleWidthGridLayoutTest, ColumnsAreAtLeastOne) {
    _grid->SetColumns(0);
    EXPECT_EQ(_grid->Columns(), 1);
    AddChild();
    _grid->Rebuild();
    EXPECT_FLOAT_EQ(_grid->CellSize().x, 300.0f);
}

// ---- RangeSliderComponent ------------------------------------------------------------------------

class RangeSliderComponentTest : public ::testing::Test {
protected:
    RangeSliderComponentTest() {
        _root.AddComponent<RectTransform>().SetSizeDelta({200.0f, 20.0f});
        _slider = &_root.AddComponent<RangeSliderComponent>();
        _slider->FillRect = &Bar("Fill");
        _slider->HandleRect = &Bar("Handle");
        _slider->Label =
            &_scene.CreateObject("Label", &_root.GetTransform()).AddComponent<engine::ui::Text>();
        // Init comes last because the bars and the label are plain fields that have to be assigned
        // first.
        _slider->Init();
    }

    // With a zero size delta the bar's width comes from its anchors alone: 0 to 0.5 of the
    // 200-wide root is 100. That lets the tests predict a width from the right anchor.
    RectTransform& Bar(const char* name) {
        SceneObject& bar = _scene.CreateObject(name, &_root.GetTransform());
        auto& rect = bar.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.2f});
        rect.SetAnchorMax({0.5f, 0.8f});
        rect.SetSizeDelta({0.0f, 0.0f});
        bar.AddComponent<engine::ui::Image>();
        return rect;
    }

    engine::core::Scene _scene{"UI"};
    SceneObject& _root = _scene.CreateObject("Slider");
    RangeSliderComponent* _slider = nullptr;
};

TEST_F(RangeSliderComponentTest, TheRangeBarStartsWithTheValueBarAndBothStayInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float First, Second;
        // The range bar ends at First + Second, using First before it is clamped: -0.2 + 0.5 gives
        // 0.3, not 0.5. Each end is then held within 0 to 1, so 0.9 + 0.3 stops at 1, and a NaN
        // puts both ends at 0.
        float FillRight, HandleRight;
    } cases[] = {{0.9f, 0.3f, 0.9f, 1.0f},
                 {0.3f, 0.2f, 0.3f, 0.5f},
                 {-0.2f, 0.5f, 0.0f, 0.3f},
                 {1.5f, 0.0f, 1.0f, 1.0f},
                 {nan, 0.4f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.First);
        _slider->SetValues(c.First, c.Second);
        EXPECT_FLOAT_EQ(_slider->HandleAmount, c.Second);
        EXPECT_FLOAT_EQ(_slider->FillRect->AnchorMax().x, c.FillRight);
        EXPECT_FLOAT_EQ(_slider->HandleRect->AnchorMax().x, c.HandleRight);
        EXPECT_FLOAT_EQ(_slider->FillRect->Width(), 200.0f * c.FillRight);
        // Only the right anchors move.
        EXPECT_EQ(_slider->FillRect->AnchorMin(), glm::vec2(0.0f, 0.2f));
        EXPECT_FLOAT_EQ(_slider->HandleRect->AnchorMax().y, 0.8f);
    }
}

TEST_F(RangeSliderComponentTest, WithoutBothBarsNothingMovesAndTheLabelTintsTheValueBar) {
    RectTransform* handle = _slider->HandleRect;
    _slider->HandleRect = nullptr;
    _slider->SetValues(0.7f, 0.1f);
    // Still the 0.5 set by Bar: with one bar missing, the other is left alone as well.
    EXPECT_FLOAT_EQ(_slider->FillRect->AnchorMax().x, 0.5f);
    _slider->HandleRect = handle;

    const engine::math::Color green{0.15f, 0.68f, 0.38f, 1.0f};
    _slider->SetLabel("Condition", green);
    EXPECT_EQ(_slider->Label->GetText(), "Condition");
    EXPECT_EQ(_slider->FillRect->GetComponent<engine::ui::Image>()->Color(), green);
    // The range bar's image keeps its default white, so the tint went to the value bar only.
    EXPECT_EQ(handle->GetComponent<engine::ui::Image>()->Color(), engine::math::Color::White());
}

// ---- PartConditionUI -----------------------------------------------------------------------------

TEST(PartConditionUITest, ShowsTheFirstIconOfTheConditionAndWarnsWhenThereIsNone) {
    using AppData::ItemConditionType;
    engine::core::Scene scene{"UI"};
    SceneObject& object = scene.CreateObject("Condition");
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& ui = object.AddComponent<PartConditionUI>();
    ui.ConditionImage = &image;
    // Good is listed twice so that the test can tell the first match from the last.
    ui.Conditions = {{"Condition-Scrap", ItemConditionType::Scrap},
                     {"Condition-Good", ItemConditionType::Good},
                     {"Condition-Good-Old", ItemConditionType::Good}};

    ui.SetCondition(ItemConditionType::Good);
    EXPECT_EQ(ui.CurrentCondition, ItemConditionType::Good);
    EXPECT_EQ(image.Sprite(), "Condition-Good");

    // Capturing starts after the successful call, so the warning found below can only come from
    // the call for a condition without an entry.
    engine::io::ScopedLogCapture log;
    ui.SetCondition(ItemConditionType::New);
    EXPECT_EQ(ui.CurrentCondition, ItemConditionType::New);
    // The condition is updated even without an icon, but the image keeps the previous sprite and
    // is not blanked.
    EXPECT_EQ(image.Sprite(), "Condition-Good");
    EXPECT_TRUE(log.Contains(engine::io::LogChannel::Warning, "has no icon for condition 4"));
}

} // namespace
} // namespace App
