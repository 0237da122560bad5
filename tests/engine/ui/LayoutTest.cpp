/*
 * Checks where layout groups and size fitters put their children, and how canvas group alpha
 * combines down the tree. Most layout tests add a group to the fixture's container, create
 * children at a throwaway position, rebuild, and compare top-left corners on screen, where y grows
 * upwards. One test instead loads a scene and lets the scene manager's updates do the rebuilding,
 * so it covers how changes to the children are noticed. Positions mean something only after a
 * rebuild has run.
 */
#include "UiFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

class LayoutTest : public testing::UiTest {
protected:
    // A 300 × 200 container whose top-left corner is at (100, 500) on screen.
    LayoutTest() { _container = &Node("List", nullptr, {250.0f, 400.0f}, {300.0f, 200.0f}, false); }

    // The position passed is a placeholder that the group overwrites. The size matters, because a
    // group that does not control sizes stacks the children by it.
    core::RectTransform& Child(const char* name, glm::vec2 size) {
        return *Node(name, &_container->GetTransform(), {0.0f, 0.0f}, size, false)
                    .GetComponent<core::RectTransform>();
    }
    // The child's top-left corner on screen.
    static glm::vec2 TopLeft(const core::RectTransform& rect) {
        const core::Rect world = rect.WorldRect();
        return {world.Min.x, world.Max.y};
    }

    core::SceneObject* _container = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto& group = _container->AddComponent<VerticalLayoutGroup>();
    // The first value is the left inset and the third the top one, so the first child starts at
    // (100 + 10, 500 - 5).
    group.SetPadding({10.0f, 0.0f, 5.0f, 0.0f});
    group.SetSpacing(4.0f);
    auto& a = Child("A", {50.0f, 20.0f});
    auto& b = Child("B", {80.0f, 30.0f});
    auto& c = Child("C", {60.0f, 10.0f});
    group.Rebuild();
    EXPECT_EQ(TopLeft(a), glm::vec2(110.0f, 495.0f));
    // Each child starts below the one before it plus the spacing: 495 - 20 - 4 = 471, then 471 -
    // 30 - 4 = 437.
    EXPECT_EQ(TopLeft(b), glm::vec2(110.0f, 471.0f));
    EXPECT_EQ(TopLeft(c), glm::vec2(110.0f, 437.0f));

    // Inactive children take no room; moving one to the front reorders the column.
    b.Object().SetActive(false);
    c.GetTransform().SetAsFirstSibling();
    group.Rebuild();
    EXPECT_EQ(TopLeft(c), glm::vec2(110.0f, 495.0f));
    // C is 10 high and now comes first, so A starts at 495 - 10 - 4 = 481; B leaves neither height
    // nor spacing behind.
    EXPECT_EQ(TopLeft(a), glm::vec2(110.0f, 481.0f));
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndControlsSizes) {
    auto& group = _container->AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10.0f);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    auto& a = Child("A", {50.0f, 20.0f});
    auto& b = Child("B", {70.0f, 40.0f});
    group.Rebuild();
    // 130 wide content centred in 300: starts at 85 from the left; each child centred vertically.
    EXPECT_EQ(TopLeft(a), glm::vec2(185.0f, 410.0f));
    // Vertically B has 200 - 40 = 160 to spare, so its top is 80 below 500. Horizontally it
    // follows A: 185 + 50 + 10.
    EXPECT_EQ(TopLeft(b), glm::vec2(245.0f, 420.0f));

    group.SetChildAlignment(TextAnchor::UpperLeft);
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(true, true);
    group.Rebuild();
    EXPECT_EQ(a.Size(), glm::vec2(135.0f, 200.0f)); // 50 + half of the 170 spare, full height
    // B starts at 100 + 135 + 10 = 245, the same x as before the change, so it is A's size and B's
    // top at 500 that show the new settings at work.
    EXPECT_EQ(TopLeft(b), glm::vec2(245.0f, 500.0f));
}

TEST_F(LayoutTest, GridFillsRowsAndAFitterSizesTheContainer) {
    auto& grid = _container->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100.0f, 50.0f});
    grid.SetSpacing({10.0f, 5.0f});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetPadding({0.0f, 0.0f, 10.0f, 10.0f});
    auto& fitter = _container->AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<core::RectTransform*> cells;
    for (const char* name : {"A", "B", "C"}) {
        cells.push_back(&Child(name, {1.0f, 1.0f}));
    }
    fitter.Apply();
    // Three cells in two columns make two rows: 10 + 50 + 5 + 50 + 10 = 125. No horizontal fit is
    // set, so the width stays 300.
    EXPECT_EQ(_container->GetComponent<core::RectTransform>()->Size(), glm::vec2(300.0f, 125.0f));
    // Fitting the height can move the container's top edge, so the cells are measured from the
    // corner as it is now.
    const glm::vec2 top = TopLeft(*_container->GetComponent<core::RectTransform>());
    EXPECT_EQ(TopLeft(*cells[0]) - top, glm::vec2(0.0f, -10.0f));
    EXPECT_EQ(TopLeft(*cells[1]) - top, glm::vec2(110.0f, -10.0f));
    EXPECT_EQ(TopLeft(*cells[2]) - top, glm::vec2(0.0f, -65.0f));
    EXPECT_EQ(cells[2]->Size(), glm::vec2(100.0f, 50.0f));
}

TEST_F(LayoutTest, NestedFittedRowsAreSizedBeforeTheColumnPlacesThem) {
    auto& column = _container->AddComponent<VerticalLayoutGroup>();
    std::vector<core::RectTransform*> rows;
    for (const char* name : {"Row1", "Row2"}) {
        core::RectTransform& row = Child(name, {10.0f, 10.0f});
        row.Object().AddComponent<HorizontalLayoutGroup>();
        row.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        Node("Cell", &row.GetTransform(), {0.0f, 0.0f}, {40.0f, 30.0f}, false);
        rows.push_back(&row);
    }
    // The rows start 10 high and grow to 30 to fit their cells. If the column placed them before
    // that, the second row would sit 10 below the first instead of 30.
    LayoutRebuilder::ForceRebuildLayoutImmediate(_container->GetTransform());
    EXPECT_EQ(rows[0]->Size().y, 30.0f);
    EXPECT_EQ(TopLeft(*rows[1]).y - TopLeft(*rows[0]).y, -30.0f);
    EXPECT_FALSE(column.IsDirty());
}

TEST_F(LayoutTest, GroupsRebuildInTheFrameAfterTheirChildrenChange) {
    core::SceneManager scenes;
    scenes.RegisterScene("Menu", [](core::Scene& scene) {
        core::SceneObject& list = scene.CreateObject("List");
        list.AddComponent<core::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        list.AddComponent<VerticalLayoutGroup>();
        for (const char* name : {"A", "B"}) {
            scene.CreateObject(name, &list.GetTransform())
                .AddComponent<core::RectTransform>()
                .SetSizeDelta({100.0f, 20.0f});
        }
    });
    scenes.LoadScene("Menu");
    for (int i = 0; i < 4; ++i) {
        scenes.Update({});
    }
    core::Scene& scene = *scenes.GetScene("Menu");
    core::Transform& list = scene.FindObject("List")->GetTransform();
    // Looks the child up on each call, since children come and go below. Local positions are
    // centres measured from the middle of the 100 high list, so its top is at 50: A is at 50 - 10
    // = 40 and B at 50 - 20 - 10 = 20.
    const auto y = [&](const char* name) { return list.Find(name)->LocalPosition().y; };
    EXPECT_EQ(y("A"), 40.0f);
    EXPECT_EQ(y("B"), 20.0f);
    list.Find("A")->Object().SetActive(false);
    scenes.Update({});
    EXPECT_EQ(y("B"), 40.0f);

    // A layout element given to a child later counts from the next frame.
    list.Find("A")->Object().SetActive(true);
    list.Find("A")->Object().AddComponent<LayoutElement>().PreferredHeight = 50.0f;
    scenes.Update({});
    EXPECT_EQ(y("B"), -10.0f) << "below A's 50 preferred pixels";

    // A child taken away and another put in its place the same frame; then the two swap places.
    scene.Destroy(list.Find("B")->Object());
    // The swap leaves the number of children at two, so a group that merely compared counts would
    // miss it. C is 30 high and sits below A's 50: 50 - 50 - 15 = -15.
    scene.CreateObject("C", &list).AddComponent<core::RectTransform>().SetSizeDelta({100.0f, 30.0f});
    scenes.Update({});
    scenes.Update({});
    EXPECT_EQ(list.Find("B"), nullptr);
    EXPECT_EQ(y("C"), -15.0f);
    // Here neither the set of children nor their sizes change, just the order. C moves to 50 - 15
    // = 35 and A, still taking 50, to 50 - 30 - 25 = -5.
    list.Find("C")->SetAsFirstSibling();
    scenes.Update({});
    EXPECT_EQ(y("C"), 35.0f);
    EXPECT_EQ(y("A"), -5.0f);
}

TEST_F(LayoutTest, CanvasGroupAlphaMultipliesDownTheTree) {
    core::SceneObject& panel = Node("Panel", nullptr, {400.0f, 300.0f}, {200.0f, 200.0f});
    core::SceneObject& row = Node("Row", &panel.GetTransform(), {400.0f, 300.0f}, {100.0f, 20.0f});
    core::SceneObject& icon = Node("Icon", &row.GetTransform(), {400.0f, 300.0f}, {10.0f, 10.0f});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup.SetAlpha(0.5f);
    icon.GetComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.8f});

    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.25f);
    // The image's own alpha comes on top of the groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(icon.GetComponent<Image>()->EffectiveColor().A, 0.2f);
    rowGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.5f);
    // The result stays 0.5 but for another reason: a disabled group drops out together with its
    // ignore flag, so the panel's 0.5 counts again in place of the row's.
    rowGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(_canvas->Object()), 1.0f);
    // Out of range values are clamped when set, so 7 is stored as 1.
    rowGroup.SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(rowGroup.Alpha(), 1.0f);
}

} // namespace
} // namespace engine::ui
