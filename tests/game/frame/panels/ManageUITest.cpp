/*
 * Drives sliding UI panels by hand and checks position, backdrop, sounds, the outline of the
 * matching world area and the shared record of which panel is open. The fixture builds a canvas,
 * one world area and two initialised panels that share a single UI state. Showing or hiding a
 * panel changes state and plays sounds at once, while movement and fading advance only when a test
 * updates the tween manager. Tests therefore check the immediate effects first and then step time
 * to look at the animation.
 */
#include "game/frame/CameraTarget.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "tests/support/RecordingSounds.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace App {
namespace {

using Type = GameUserInterfaceType;

// A 1080 × 1920 canvas with two stretched panels (the yard's with a backdrop and a close button)
// and the yard's world area with an outline.
class ManageUITest : public ::testing::Test {
protected:
    // The canvas gets its size before any panel is initialised, because a hidden panel waits one
    // screen height below its place: 1920 high gives -1920. The yard area is likewise registered
    // before its panel exists.
    ManageUITest() {
        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<engine::core::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>().SetScreenSize({1080.0f, 1920.0f});
        canvas = &canvasObject.GetTransform();
        auto& areaObject = scene.CreateObject("YardArea");
        area = &areaObject.AddComponent<ManagementClickAreaBehavior>();
        area->Type = Type::Yard;
        area->Outline = &areaObject.AddComponent<engine::render::Outline>();
        ui.ManageClickAreas[Type::Yard] = area;
        yard = &AddPanel("YardPanel", Type::Yard, true);
        market = &AddPanel("MarketPanel", Type::Marketplace, false);
        // Drops anything played during setup, so each test counts only the sounds it causes.
        sounds.Played.clear();
    }

    // With decorated false, Background and CloseButton stay unset, so Init has to accept a panel
    // without them. Type and both pointers are filled in before Init is called.
    ManageUI& AddPanel(const std::string& name, Type type, bool decorated) {
        auto& object = scene.CreateObject(name, canvas);
        auto& rect = object.AddComponent<engine::core::RectTransform>();
        // Anchors at opposite corners with no size delta make the panel as large as the canvas.
        // Its anchored position is then the plain offset from its shown place: 0 when open, -1920
        // when hidden.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        auto& panel = object.AddComponent<ManageUI>();
        panel.Type = type;
        if (decorated) {
            auto& backdrop = scene.CreateObject(name + "Backdrop", canvas);
            panel.Background = &backdrop.AddComponent<engine::core::RectTransform>();
            auto& close = scene.CreateObject("Close", &object.GetTransform());
            close.AddComponent<engine::core::RectTransform>();
            panel.CloseButton = &close.AddComponent<engine::ui::Button>();
        }
        panel.Init(ui, camera, sounds, tweens);
        ui.ManageUI.push_back(&panel);
        return panel;
    }

    float Y(const ManageUI& panel) const {
        return panel.Object().GetComponent<engine::core::RectTransform>()->AnchoredPosition().y;
    }
    // The fixture gives the backdrop no CanvasGroup, so this depends on the panel having added
    // one. Only the yard panel has a backdrop.
    float BackdropAlpha() const {
        return yard->Background->Object().GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
    int Sounds(GameSoundType type) const {
        int count = 0;
        for (const auto& [played, volume] : sounds.Played) {
            count += played == type ? 1 : 0;
        }
        return count;
    }

    engine::core::Scene scene{"UI"};
    engine::core::Transform* canvas = nullptr;
    // Starts without areas; the constructor adds the yard's afterwards.
    UIState ui{{}};
    CameraTarget camera;
    tests::support::RecordingSounds sounds;
    engine::tween::TweenManager tweens;
    ManagementClickAreaBehavior* area = nullptr;
    ManageUI* yard = nullptr;
    ManageUI* market = nullptr;
};

TEST_F(ManageUITest, StartsHiddenOneScreenBelowItsPlace) {
    for (const ManageUI* panel : {yard, market}) {
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FLOAT_EQ(Y(*panel), -1920.0f);
    }
    // A hidden backdrop is switched off, not just transparent.
    EXPECT_FALSE(yard->Background->Object().ActiveSelf());
    EXPECT_EQ(ui.CurrentManageUI.Value(), Type::None);
}

TEST_F(ManageUITest, ShowingSlidesInFadesTheBackdropPlaysFocusAndLightsTheArea) {
    // Sound, current panel and outline are checked before the first tween update, so they must not
    // wait for the slide.
    yard->Show(true);
    ASSERT_EQ(sounds.Played.size(), 1u);
    EXPECT_EQ(sounds.Played[0].first, GameSoundType::Focus);
    EXPECT_FLOAT_EQ(sounds.Played[0].second, 0.75f);
    EXPECT_EQ(ui.CurrentManageUI.Value(), Type::Yard);
    EXPECT_TRUE(area->Outline->Highlighted());
    // The panel is still moving at 0.25 s and has arrived at 0.55 s in total.
    tweens.Update(0.25f);
    EXPECT_GT(Y(*yard), -1920.0f);
    EXPECT_LT(Y(*yard), 0.0f);
    tweens.Update(0.3f);
    EXPECT_FLOAT_EQ(Y(*yard), 0.0f);
    EXPECT_NEAR(BackdropAlpha(), 0.95f, 1e-5f);
}

TEST_F(ManageUITest, ShowingOrHidingTwiceDoesNothingTheSecondTime) {
    yard->Show(true);
    yard->Show(true);
    EXPECT_EQ(sounds.Played.size(), 1u);
    // Hiding a panel that is already hidden must not clear the current panel, which belongs to the
    // yard.
    market->Show(false);
    EXPECT_EQ(ui.CurrentManageUI.Value(), Type::Yard);
    EXPECT_TRUE(area->Outline->Highlighted());
}

TEST_F(ManageUITest, HidingMidSlideWaitsExactlyOneScreenBelowAndTheNextShowSlidesAgain) {
    yard->Show(true);
    tweens.Update(0.2f);
    // The slide in is still under way here. The way out must end at the fixed hidden place and not
    // one screen below the point of interruption: from -600 that would be -2520.
    yard->Show(false);
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(Y(*yard), -1920.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    EXPECT_FALSE(yard->Background->Object().ActiveSelf());
    EXPECT_FALSE(area->Outline->Highlighted());
    // The next show has to start from the bottom again, so after 0.1 s the panel is still well
    // below its place and the backdrop is less than half faded in.
    yard->Show(true);
    tweens.Update(0.1f);
    EXPECT_LT(Y(*yard), -100.0f);
    EXPECT_LT(BackdropAlpha(), 0.5f);
}

TEST_F(ManageUITest, SwitchingPanelsLeavesTheNewOneNamedWhateverTheOrder) {
    // Hiding first leaves no current panel for a moment. Showing first means the yard's later hide
    // finds the marketplace named and must leave that alone.
    for (const bool hideFirst : {true, false}) {
        yard->Show(true);
        if (hideFirst) {
            yard->Show(false);
            market->Show(true);
        } else {
            market->Show(true);
            yard->Show(false);
        }
        EXPECT_EQ(ui.CurrentManageUI.Value(), Type::Marketplace) << hideFirst;
        EXPECT_FALSE(area->Outline->Highlighted());
        // Closes the last open panel, so the second round starts from the same state as the first.
        market->Show(false);
    }
}

TEST_F(ManageUITest, TheCloseButtonZoomsOutTapsAndCloses) {
    yard->Show(true);
    sounds.Played.clear();
    // Pressing the button goes through its own handlers, which shows that Init connected it to the
    // panel.
    ASSERT_TRUE(yard->CloseButton->Press());
    EXPECT_FALSE(yard->IsShown());
    EXPECT_EQ(camera.CameraZoom.Value(), 35);
    EXPECT_EQ(Sounds(GameSoundType::ButtonTap), 1);
    EXPECT_EQ(ui.CurrentManageUI.Value(), Type::None);
}

TEST(TargetItemUITest, UpdateActiveBringsTheSelectButtonBack) {
    engine::core::Scene scene{"UI"};
    auto& object = scene.CreateObject("MarketButton");
    auto& item = object.AddComponent<TargetItemUI>();
    auto& buttonObject = scene.CreateObject("Button", &object.GetTransform());
    item.SelectButton = &buttonObject.AddComponent<engine::ui::Button>();
    // Only the child button is switched off; the item's own object stays active, so UpdateActive
    // has to reach the button itself.
    buttonObject.SetActive(false);
    item.UpdateActive();
    EXPECT_TRUE(buttonObject.ActiveSelf());
}

} // namespace
} // namespace App
