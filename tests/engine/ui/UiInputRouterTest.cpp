/*
 * Checks how touches and wheel turns are split between the UI and the world behind it. The fixture
 * loads a scene with one button and one scroll list, tests queue input on the touch screen, and
 * Frame advances it and lets the router sort it. What the router still reports through TouchCount,
 * GetTouch and WheelDelta is the world's share; _clicks and the scroll position show the UI's
 * share.
 */
#include "engine/ui/UiInputRouter.h"

#include "UiFixture.h"
#include "tests/support/UiNode.h"

#include "engine/core/SceneManager.h"
#include "engine/input/TouchScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using tests::support::UiNode;

class UiInputRouterTest : public ::testing::Test {
protected:
    UiInputRouterTest() {
        // The builder captures this and fills _scroll and _content, so both stay null until the
        // scene has been built.
        _scenes.RegisterScene("UI", [this](core::Scene& scene) {
            core::SceneObject& canvasObject = scene.CreateObject("Canvas");
            auto& canvas = canvasObject.AddComponent<Canvas>();
            canvas.SetScreenSize({800.0f, 600.0f});
            scene.CreateObject("EventSystem").AddComponent<EventSystem>();
            core::SceneObject& button = UiNode(scene, canvasObject, "Buy", {100.0f, 100.0f}, {100.0f, 50.0f});
            button.AddComponent<Image>();
            button.AddComponent<Button>().OnClick.AddListener([this] { ++_clicks; });
            core::SceneObject& list = UiNode(scene, canvasObject, "List", {600.0f, 300.0f}, {200.0f, 200.0f});
            list.AddComponent<Image>();
            _scroll = &list.AddComponent<ScrollRect>();
            // The content is 1000 high in a list 200 high, which leaves 800 to scroll. Starting at
            // 0.5 gives room in both directions.
            _content = &UiNode(scene, list, "Content", {600.0f, 300.0f}, {200.0f, 1000.0f});
            _scroll->SetContent(_content->GetComponent<core::RectTransform>());
            _scroll->SetNormalizedPosition({0.0f, 0.5f});
        });
        _scenes.LoadScene("UI");
        for (int i = 0; i < 3; ++i) {
            _scenes.Update({});
        }
    }

    void Frame() {
        // The touch screen advances first, so the router works on the input queued since the last
        // frame.
        _touches.AdvanceFrame();
        _router.Update();
    }

    core::SceneManager _scenes;
    input::TouchScreen _touches;
    UiInputRouter _router{_touches, _scenes};
    ScrollRect* _scroll = nullptr;
    core::SceneObject* _content = nullptr;
    int _clicks = 0;
};

TEST_F(UiInputRouterTest, ATapOnTheUiClicksAndNeverReachesTheWorld) {
    // Press and release are both queued before a frame passes. The count is checked after each of
    // two frames, so neither half of the tap can slip through.
    _touches.FingerDown(0, {100.0f, 100.0f});
    _touches.FingerUp(0, {100.0f, 100.0f});
    Frame();
    EXPECT_EQ(_router.TouchCount(), 0u);
    Frame();
    EXPECT_EQ(_router.TouchCount(), 0u); // not even its release
    EXPECT_EQ(_clicks, 1);
}

TEST_F(UiInputRouterTest, AFingerThatStartsOnTheWorldStaysTheWorldsAlsoOverTheUi) {
    // The point (400, 500) lies outside both the button and the list, so this finger belongs to
    // the world.
    _touches.FingerDown(0, {400.0f, 500.0f});
    Frame();
    ASSERT_EQ(_router.TouchCount(), 1u);
    EXPECT_EQ(_router.GetTouch(0).Phase, input::TouchPhase::Began);
    // A second finger on the button is the UI's; the first moves over the button and stays the world's.
    _touches.FingerDown(1, {100.0f, 100.0f});
    _touches.FingerMove(0, {110.0f, 100.0f});
    Frame();
    ASSERT_EQ(_router.TouchCount(), 1u);
    // GetTouch takes an index into the router's own list, not a finger id; index 0 would be finger
    // 1 if the wrong one had been passed on.
    EXPECT_EQ(_router.GetTouch(0).FingerId, 0);
    EXPECT_EQ(_router.GetTouch(0).Phase, input::TouchPhase::Moved);
    _touches.FingerUp(0, {110.0f, 100.0f});
    Frame();
    Frame();
    EXPECT_EQ(_clicks, 0); // the pointer followed the first finger, which went down beside the button
}

TEST_F(UiInputRouterTest, ACancelledPressClicksNothing) {
    _touches.FingerDown(0, {100.0f, 100.0f});
    Frame();
    // The finger had gone down on the button, so a normal release here would have clicked it.
    // Cancelling must also leave the event system with no press still held.
    _touches.CancelAll();
    Frame();
    Frame();
    EXPECT_EQ(_clicks, 0);
    EXPECT_FALSE(EventSystem::Current(_scenes)->IsPointerDown());
}

TEST_F(UiInputRouterTest, TheWheelScrollsAListUnderThePointerElseItZoomsTheWorld) {
    const float before = _scroll->VerticalNormalizedPosition();
    // A wheel turn carries no position, so the router relies on the last hover position to find
    // what lies under it.
    _router.SetHoverPosition({600.0f, 300.0f});
    _touches.Wheel(1.0f);
    Frame();
    EXPECT_EQ(_router.WheelDelta(), 0.0f);
    EXPECT_GT(_scroll->VerticalNormalizedPosition(), before); // turned away: further up the list

    _router.SetHoverPosition({400.0f, 500.0f});
    _touches.Wheel(-2.0f);
    Frame();
    // The first turn was used up by the list and is not carried over: a leftover 1 would make this
    // -1.
    EXPECT_EQ(_router.WheelDelta(), -2.0f);
}

} // namespace
} // namespace engine::ui
