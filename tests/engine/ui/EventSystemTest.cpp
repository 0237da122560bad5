/*
 * Sends simulated pointer input through the event system and checks which object is hit, which
 * handlers run and in what order. The tests place nodes at screen positions, then either ask the
 * ray cast directly or click and drag through _pointer, and read the outcome from click counters,
 * a journal of events or captured log warnings. Tests built on the first fixture share one button
 * around (200, 200); the drag tests start from a separate fixture with an item and a drop target.
 * Sibling order matters throughout, since a node made later lies above the earlier ones.
 */
#include "UiFixture.h"

#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Cutout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using testing::EventRecorder;

// The members are public because the Block functions further down are not members and change the
// fixture through a reference.
class EventSystemTest : public testing::UiTest {
public:
    EventSystemTest() {
        // The button spans x 150 to 250 and y 175 to 225. Nodes that are not meant to interfere
        // with it stay outside that box.
        _buttonObject = &Node("Buy", nullptr, {200.0f, 200.0f}, {100.0f, 50.0f});
        _button = &_buttonObject->AddComponent<Button>();
        _button->OnClick.AddListener([this] { ++_clicks; });
        // The label covers the button; clicks on it reach the button above it.
        Node("Label", &_buttonObject->GetTransform(), {200.0f, 200.0f}, {80.0f, 30.0f}, false)
            .AddComponent<Text>()
            .SetText("BUY");
    }

    core::SceneObject* _buttonObject = nullptr;
    Button* _button = nullptr;
    int _clicks = 0;
};

TEST_F(EventSystemTest, ClickingThroughTheRayCastReachesTheButtonUnderItsLabel) {
    EXPECT_EQ(_pointer.Click({200.0f, 200.0f}), _buttonObject);
    EXPECT_TRUE(_pointer.ClickObject(*_buttonObject));
    EXPECT_EQ(_pointer.Click({300.0f, 200.0f}), nullptr); // beside it
    // One click by position and one by object; the click at x 300 is past the right edge at 250
    // and adds nothing.
    EXPECT_EQ(_clicks, 2);
}

TEST_F(EventSystemTest, WhatAMaskOrAScrollViewCutsOffCannotBeHit) {
    // The viewport ends at y 350 while the row runs from 330 to 430, so just its lowest 20 pixels
    // can be hit.
    core::SceneObject& list = Node("List", nullptr, {500.0f, 300.0f}, {200.0f, 100.0f});
    list.AddComponent<ScrollRect>();
    core::SceneObject& row = Node("Row", &list.GetTransform(), {500.0f, 380.0f}, {200.0f, 100.0f});
    core::SceneObject& badge = Node("Badge", nullptr, {100.0f, 500.0f}, {20.0f, 20.0f});
    badge.AddComponent<RectMask2D>();
    // The badge covers x 90 to 110 and the star 105 to 125. At 108 both overlap; 122 is inside the
    // star but cut off by the mask.
    core::SceneObject& star = Node("Star", &badge.GetTransform(), {115.0f, 500.0f}, {20.0f, 20.0f});

    EXPECT_EQ(_events->RaycastTop({500.0f, 340.0f}).Object, &row);    // inside the viewport
    EXPECT_EQ(_events->RaycastTop({500.0f, 420.0f}).Object, nullptr); // the row goes on above it
    EXPECT_EQ(_events->RaycastTop({108.0f, 500.0f}).Object, &star);
    EXPECT_EQ(_events->RaycastTop({122.0f, 500.0f}).Object, nullptr);
}

TEST_F(EventSystemTest, APressInsideACutoutReachesWhatLiesBelowTheShade) {
    core::SceneObject& tutorial = Node("Tutorial", nullptr, {400.0f, 300.0f}, {800.0f, 600.0f}, false);
    // The hole spans x 140 to 260 and y 165 to 235, a little more than the button. The shade made
    // next covers the whole area above the button, so a press at (200, 200) gets there through the
    // hole alone.
    Node("Hole", &tutorial.GetTransform(), {200.0f, 200.0f}, {120.0f, 70.0f}).AddComponent<Cutout>();
    core::SceneObject& shade = Node("Shade", &tutorial.GetTransform(), {400.0f, 300.0f}, {800.0f, 600.0f});

    EXPECT_EQ(_pointer.Click({200.0f, 200.0f}), _buttonObject);
    EXPECT_EQ(_clicks, 1);
    EXPECT_EQ(_events->RaycastTop({500.0f, 500.0f}).Object, &shade);
}

// One way to make the button unclickable. Block is a plain function pointer, so its lambdas cannot
// capture and get the fixture as an argument; Warning is the text expected after the
// "PointerInput.ClickObject: " prefix.
struct BlockedCase {
    const char* Name;
    void (*Block)(EventSystemTest&);
    const char* Warning;
};

class BlockedClickTest : public EventSystemTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedClickTest, ClickIsRefusedWhereThePlayerCouldNotPress) {
    GetParam().Block(*this);
    // Capturing starts after Block has run, so a message logged during the setup cannot satisfy
    // the check below.
    io::ScopedLogCapture log;
    EXPECT_FALSE(_pointer.ClickObject(*_buttonObject));
    // A plain click at the same spot must fail as well: the refusal has to hold for ordinary
    // pointer input, not just for the checks in ClickObject.
    _pointer.Click({200.0f, 200.0f});
    EXPECT_EQ(_clicks, 0);
    EXPECT_TRUE(log.Contains(io::LogChannel::Warning,
                             std::string("PointerInput.ClickObject: ") + GetParam().Warning));
}

const BlockedCase blockedCases[] = {
    {"Inactive", [](EventSystemTest& t) { t._buttonObject->SetActive(false); }, "Buy is not active"},
    {"InactiveParent", [](EventSystemTest& t) { t._canvas->Object().SetActive(false); }, "Buy is not active"},
    {"NotInteractable", [](EventSystemTest& t) { t._button->SetInteractable(false); },
     "Buy is not interactable"},
    {"GroupNotInteractable",
     [](EventSystemTest& t) { t._canvas->Object().AddComponent<CanvasGroup>().SetInteractable(false); },
     "Buy is not interactable"},
    {"GroupBlocksNoRaycasts",
     [](EventSystemTest& t) { t._canvas->Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
     "Buy is not hit by the ray cast"},
    {"Covered",
     [](EventSystemTest& t) {
         // Made after the button, so it lies above it, and its box from (0, 0) to (800, 600) takes
         // in the button's centre.
         t.Node("Backdrop", nullptr, {400.0f, 300.0f}, {800.0f, 600.0f});
     },
     "Buy is covered by Backdrop"},
};

// The case name becomes the end of the test name, so it must be unique and free of spaces and
// punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Blocked, BlockedClickTest, ::testing::ValuesIn(blockedCases),
                         [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.Name; });

TEST_F(EventSystemTest, TopmostGraphicWinsByCanvasOrderThenDrawOrder) {
    core::SceneObject& under = Node("Under", nullptr, {500.0f, 300.0f}, {100.0f, 100.0f});
    core::SceneObject& over = Node("Over", nullptr, {500.0f, 300.0f}, {100.0f, 100.0f});
    core::SceneObject& child = Node("Child", &under.GetTransform(), {500.0f, 300.0f}, {50.0f, 50.0f});
    // Hidden and Ghost come after Over, so either one would be hits[0] if it counted. Being
    // inactive rules out the first, a cleared raycast target the second.
    core::SceneObject& hidden = Node("Hidden", nullptr, {500.0f, 300.0f}, {100.0f, 100.0f});
    hidden.SetActive(false);
    core::SceneObject& ghost = Node("Ghost", nullptr, {500.0f, 300.0f}, {100.0f, 100.0f});
    ghost.GetComponent<Image>()->SetRaycastTarget(false);

    std::vector<RaycastResult> hits;
    _events->RaycastAll({500.0f, 300.0f}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object, &over);  // later sibling over the earlier one and its child
    EXPECT_EQ(hits[1].Object, &child); // a child over its parent
    EXPECT_EQ(hits[2].Object, &under);

    // A second canvas with a higher sort order lies above, even though it was made first.
    core::SceneObject& popupCanvas = _scene.CreateObject("Popup");
    // Placed first, the new canvas cannot win by its position in the scene, which leaves the sort
    // order as the reason it ends up on top.
    popupCanvas.GetTransform().SetAsFirstSibling();
    auto& canvas = popupCanvas.AddComponent<Canvas>();
    canvas.SetScreenSize({800.0f, 600.0f});
    canvas.SetSortOrder(10);
    core::SceneObject& popup = Node("Dialog", &popupCanvas.GetTransform(), {500.0f, 300.0f}, {20.0f, 20.0f});
    popup.SetLayer(5);
    // The vector still holds the three earlier hits. A size of 4 rather than 7 shows that
    // RaycastAll replaces the contents.
    _events->RaycastAll({500.0f, 300.0f}, hits);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].Object, &popup);
    EXPECT_EQ(hits[0].Layer, 5);
    EXPECT_EQ(hits[1].Object, &over);
}

TEST_F(EventSystemTest, CurrentPrefersTheTaggedEventSystem) {
    core::SceneObject& stray = _scene.CreateObject("Stray");
    // In front of the fixture's event system, so a search that simply took the first one would
    // return the stray.
    stray.GetTransform().SetAsFirstSibling();
    stray.AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(_scene), _events);
    _events->Object().SetActive(false);
    EXPECT_EQ(EventSystem::Current(_scene), stray.GetComponent<EventSystem>());
    // Now no event system is active, so the click finds nothing although the button still lies at
    // that point.
    stray.SetActive(false);
    io::ScopedLogCapture log;
    EXPECT_EQ(_pointer.Click({200.0f, 200.0f}), nullptr);
    EXPECT_TRUE(log.Contains(io::LogChannel::Warning, "PointerInput.Click: no event system is active"));
}

// Both objects record into the same journal, which makes the order of events across the two
// visible.
class DragTest : public testing::UiTest {
protected:
    DragTest() {
        _item = &Node("Item", nullptr, {100.0f, 100.0f}, {40.0f, 40.0f});
        _item->AddComponent<EventRecorder>(_journal);
        _target = &Node("Target", nullptr, {600.0f, 400.0f}, {100.0f, 100.0f});
        _target->AddComponent<EventRecorder>(_journal);
    }

    core::SceneObject* _item = nullptr;
    core::SceneObject* _target = nullptr;
    std::vector<std::string> _journal;
};

TEST_F(DragTest, DragSequenceEndsWithADropOnTheTargetAndOnTheItem) {
    // Two steps give moves to (350, 250) and (600, 400), hence two drag entries. The release is
    // over the target and not the pressed item, so there is no click.
    _pointer.Drag({100.0f, 100.0f}, {600.0f, 400.0f}, 2);
    EXPECT_THAT(_journal, ElementsAre("Item down", "Item begin-drag", "Item drag", "Item drag", "Item up",
                                      "Target drop", "Item drop", "Item end-drag"));
    EXPECT_EQ(_target->GetComponent<EventRecorder>()->DroppedFrom, _item);
    EXPECT_EQ(_item->GetComponent<EventRecorder>()->LastDragPosition, glm::vec2(600.0f, 400.0f));
}

TEST_F(DragTest, ItemFollowingThePointerGetsOneDropAndSmallMovesStayClicks) {
    // The item moves under the pointer, as list rows do, so it is the topmost hit at release.
    _pointer.PointerDown({100.0f, 100.0f});
    _pointer.PointerMove({104.0f, 100.0f}); // under the drag threshold
    _pointer.PointerUp({104.0f, 100.0f});
    EXPECT_THAT(_journal, ElementsAre("Item down", "Item up", "Item click"));

    _journal.clear();
    _pointer.PointerDown({100.0f, 100.0f});
    _pointer.PointerMove({300.0f, 300.0f});
    // Moved by hand to stand in for a row that follows the pointer. The item is now both the
    // dragged object and the one under the pointer, and must still get a single drop.
    _item->GetTransform().SetPosition({300.0f, 300.0f, 0.0f});
    _pointer.PointerUp({300.0f, 300.0f});
    // Pressed and dragged alike, so the release is still its click.
    EXPECT_THAT(_journal, ElementsAre("Item down", "Item begin-drag", "Item drag", "Item up", "Item click",
                                      "Item drop", "Item end-drag"));
}

TEST_F(DragTest, ADragTakenByAParentEndsThePressWithoutAClick) {
    // A button inside a scrolling list: the list takes the drag, the button its pointer-up only.
    core::SceneObject& list = Node("List", nullptr, {400.0f, 300.0f}, {400.0f, 400.0f});
    // Handles the drag itself but neither its begin nor its end, which shows that OnDrag alone is
    // enough to take a drag from a child.
    struct DragOnly : core::Component, IDragHandler {
        int Drags = 0;
        void OnDrag(PointerEventData&) override { ++Drags; }
    };
    auto& dragOnly = list.AddComponent<DragOnly>();
    core::SceneObject& row = Node("Row", &list.GetTransform(), {400.0f, 300.0f}, {100.0f, 40.0f});
    auto& button = row.AddComponent<Button>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });

    // Three steps of 20 pixels, one OnDrag for each. The press began on the button, which must
    // still be released when the list takes over.
    _pointer.Drag({400.0f, 300.0f}, {400.0f, 360.0f}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dragOnly.Drags, 3);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsArea) {
    core::SceneObject& sliderObject = Node("Volume", nullptr, {400.0f, 100.0f}, {200.0f, 20.0f});
    auto& slider = sliderObject.AddComponent<Slider>();
    core::SceneObject& fill = Node("Fill", &sliderObject.GetTransform(), {400.0f, 100.0f}, {0.0f, 0.0f});
    auto& fillRect = *fill.GetComponent<core::RectTransform>();
    // With the fill stretched over its parent, its right edge depends on the anchor alone: 300 +
    // 0.75 * 200 = 450.
    fillRect.StretchToFill();
    slider.SetFillRect(&fillRect);
    std::vector<float> values;
    slider.OnValueChanged.AddListener([&](float v) { values.push_back(v); });

    _pointer.Drag({350.0f, 100.0f}, {450.0f, 100.0f}, 2);
    // The slider spans x 300 to 500. The press at 350 gives (350 - 300) / 200 = 0.25, and the two
    // moves to 400 and 450 give 0.5 and 0.75. Quarters are exact in binary, so plain equality
    // works.
    EXPECT_THAT(values, ElementsAre(0.25f, 0.5f, 0.75f));
    EXPECT_FLOAT_EQ(fillRect.AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(fillRect.WorldRect().Max.x, 450.0f);
}

} // namespace
} // namespace engine::ui
