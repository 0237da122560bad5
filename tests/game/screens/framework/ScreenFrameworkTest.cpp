/*
 * Drives a headless run of the shipped game and checks how its area panels open, swap and close.
 * The fixture starts a new game for each test; input goes in as taps on scene paths, key presses
 * or commands, and the outcome is read back from UIState, the panels, the area outlines and the
 * camera target. An opened panel slides in over some game time, so a test lets that time pass
 * before it reads the state. Type::None as the current panel means that nothing is open.
 */
#include "game/frame/CameraTarget.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/rules/player/SelectAreaHandler.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/world/CameraControlComponent.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

using Type = GameUserInterfaceType;

// A new game of the shipped stage, played through its heads-up buttons.
class ScreenFrameworkTest : public ScenarioTest {
protected:
    // Start() has to come before the last two lines: ui points into the stage container of the
    // game it returns, and the driver is built on that game.
    ScreenFrameworkTest() {
        _content = ShippedContent();
        game = &Start();
        ui = &game->StageContext()->Resolve<UIState>();
        driver = std::make_unique<UiDriver>(*game);
    }

    // Returns the first registered panel of the type, or nullptr if there is none, so a caller
    // that has not proved the panel exists must check.
    ManageUI* Panel(Type type) const {
        for (ManageUI* panel : ui->ManageUI) {
            if (panel->Type == type) {
                return panel;
            }
        }
        return nullptr;
    }
    // Collects every shown panel in registration order, so comparing the result with a one-element
    // list also proves that no second panel is open.
    std::vector<Type> Shown() const {
        std::vector<Type> shown;
        for (ManageUI* panel : ui->ManageUI) {
            if (panel->IsShown()) {
                shown.push_back(panel->Type);
            }
        }
        return shown;
    }
    // Long enough for the slide to end: the yard test expects an anchored y of 0 after it.
    void Settle() { game->RunSeconds(0.6); }

    HeadlessGame* game = nullptr;
    UIState* ui = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(ScreenFrameworkTest, EveryAreaPanelIsRegisteredHiddenWithItsUpgradePanelInItsContainer) {
    const std::map<Type, std::string> areas{
        {Type::ServiceArea, "ServiceAreaPanel"}, {Type::Yard, "YardPanel"},
        {Type::Parking, "ParkingPanel"},         {Type::Checkout, "CheckoutPanel"},
        {Type::Marketplace, "MarketplacePanel"}, {Type::BarnFind, "BarnFindPanel"},
        {Type::Advertising, "AdvertisingPanel"},
    };
    for (const auto& [type, name] : areas) {
        ManageUI* panel = Panel(type);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->Object().Name(), name);
        EXPECT_FALSE(panel->IsShown()) << name;
        // For the yard this gives RootCanvas/PanelContainer/YardPanel/Body/Upgrades.
        auto* container = driver->Find("RootCanvas/PanelContainer/" + name + "/Body/Upgrades");
        ASSERT_NE(container, nullptr) << name;
        // Asserted, not just expected, because the next line takes child 0.
        ASSERT_EQ(container->GetTransform().ChildCount(), 1u) << name;
        auto* upgrades = container->GetTransform().GetChild(0).Object().GetComponent<UpgradeItemDetailUI>();
        ASSERT_NE(upgrades, nullptr) << name;
        EXPECT_FALSE(upgrades->UpgradeGroup().empty()) << name;
    }
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::None);
    for (const Type type : {Type::Marketplace, Type::Yard, Type::StageSelection, Type::Options}) {
        EXPECT_TRUE(ui->TargetItems.ContainsKey(type)) << ToString(type);
    }
    // BarnFind has a panel in the map above but is left out of this list, so nothing is required
    // of a click area for it.
    for (const Type type : {Type::Marketplace, Type::Yard, Type::Parking, Type::ServiceArea, Type::Checkout,
                            Type::Advertising}) {
        ASSERT_EQ(ui->ManageClickAreas.count(type), 1u) << ToString(type);
        EXPECT_NE(ui->ManageClickAreas.at(type)->Outline, nullptr) << ToString(type);
    }
}

TEST_F(ScreenFrameworkTest, AHeadsUpButtonOpensItsPanelAndTheCloseButtonClosesIt) {
    auto& camera = game->StageContext()->Resolve<CameraTarget>();
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/YardButton"));
    Settle();
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Yard});
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::Yard);
    // Compared with the area's own zoom, so the content can change the number without breaking the
    // test.
    EXPECT_EQ(camera.CameraZoom.Value(), ui->ManageClickAreas.at(Type::Yard)->Zoom);
    EXPECT_TRUE(ui->ManageClickAreas.at(Type::Yard)->Outline->Highlighted());
    const auto* rect = Panel(Type::Yard)->Object().GetComponent<engine::core::RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0.0f) << "slid into place";

    ASSERT_TRUE(driver->Tap("RootCanvas/PanelContainer/YardPanel/Header/CloseButton"));
    // No Settle() after the tap: the panel must count as closed at once, not after an animation.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::None);
    EXPECT_EQ(camera.CameraZoom.Value(), ManageUI::CloseZoom);
    EXPECT_FALSE(ui->ManageClickAreas.at(Type::Yard)->Outline->Highlighted());
}

TEST_F(ScreenFrameworkTest, TheBackKeyClosesTheOpenPanelFirstAndQuitsOnlyWithNoneOpen) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/YardButton"));
    Settle();
    game->Driver().QueueBackKey();
    // Both presses get the same two frames, so the only difference between them is whether a panel
    // was open.
    game->RunFrames(2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::None);
    EXPECT_FALSE(game->Engine().Events().QuitRequested());
    game->Driver().QueueBackKey();
    game->RunFrames(2);
    EXPECT_TRUE(game->Engine().Events().QuitRequested());
}

TEST_F(ScreenFrameworkTest, SelectingAnotherAreaSwapsThePanels) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/YardButton"));
    Settle();
    Player::Commands::SelectAreaCommand parking;
    parking.Type = Type::Parking;
    // Sent through the mediator while the yard is still open, so the swap is tested without a
    // close in between.
    EXPECT_TRUE(game->StageContext()->Resolve<engine::mediator::Mediator>().Send(parking));
    Settle();
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Parking});
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::Parking);
    EXPECT_FALSE(ui->ManageClickAreas.at(Type::Yard)->Outline->Highlighted());
    EXPECT_TRUE(ui->ManageClickAreas.at(Type::Parking)->Outline->Highlighted());
}

TEST_F(ScreenFrameworkTest, TheMarketplaceStaysShutUntilTheServiceAreaIsBought) {
    // The tap itself must succeed, which shows the button is there and touchable; only the opening
    // is refused.
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/MarketplaceButton"));
    Settle();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ui->CurrentManageUI.Value(), Type::None);
}

TEST_F(ScreenFrameworkTest, TappingAWorldAreaOpensItsPanel) {
    auto& camera = game->StageContext()->Resolve<CameraControlComponent>();
    ASSERT_NE(camera.Camera, nullptr);
    // The second pass begins with the advertising panel still open, so it also covers a swap by a
    // tap in the world.
    for (const Type type : {Type::Advertising, Type::Parking}) {
        const ManagementClickAreaBehavior* area = ui->ManageClickAreas.at(type);
        // Projected anew in each pass, since opening a panel sets another camera zoom and can move
        // the area on the screen.
        const glm::vec3 at = camera.Camera->WorldToScreenPoint(area->GetTransform().Position());
        driver->Press({at.x, at.y});
        driver->Release({at.x, at.y});
        Settle();
        EXPECT_EQ(Shown(), std::vector<Type>{type}) << ToString(type) << " tapped at " << at.x << ", " << at.y;
    }
}

TEST_F(ScreenFrameworkTest, AHiddenPanelsButtonsCannotBeTapped) {
    auto* close = driver->Find("RootCanvas/PanelContainer/YardPanel/Header/CloseButton");
    // Find() reaches objects in a hidden panel too, so this only proves the path; IsTouchable()
    // tells whether a player could use the button.
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(driver->IsTouchable(*close));
}

} // namespace
} // namespace App::scenario
