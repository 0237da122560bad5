/*
 * Checks that views in the yard follow the game state: two counters must show the number of free
 * spots, and a cashier desk must react to the open screen and to purchased upgrades. The tests
 * drive the shared YardViewStage either through commands or by setting state directly, then read
 * what the label or outline shows. Each reading follows its change at once, with no frame run
 * between, so the views have to react within the call that makes the change.
 */
#include "game/frame/UIState.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/TakeParkingSpotHandler.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/world/yard/YardCounterComponents.h"
#include "tests/game/world/yard/YardViewStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace App::Tests {
namespace {

// The members are built in order: yard refers into stage, so stage must stay declared before it.
class YardPlacesViewsTest : public ::testing::Test {
protected:
    template <class TCounter>
    engine::render::TextLabel3D& Counter() {
        auto& object = stage.Yard.Stage.Scene().CreateObject("Counter");
        // The label is made as a child before the counter is injected, so it is already in place
        // when the counter starts. Tests compare its text as soon as this helper returns.
        auto& label = stage.Yard.Stage.Scene()
                          .CreateObject("Label", &object.GetTransform())
                          .AddComponent<engine::render::TextLabel3D>();
        stage.Yard.Stage.Container().InjectInto(object.AddComponent<TCounter>());
        return label;
    }

    YardViewStage stage;
    Junkyard::JunkyardState& yard = stage.Yard.Yard();
};

TEST_F(YardPlacesViewsTest, TheYardCounterFollowsTheFreeSpotsDownToZero) {
    auto& label = Counter<YardCounterComponent>();
    EXPECT_EQ(label.Text, std::to_string(yard.YardAvailableSpots.Count()));
    while (yard.YardAvailableSpots.Count() > 0) {
        // The assertion also ends the loop: a refused command would leave the count unchanged, and
        // the while condition would stay true.
        ASSERT_NE(stage.Yard.Send(Junkyard::Commands::TakeYardSpotCommand{}), nullptr);
        EXPECT_EQ(label.Text, std::to_string(yard.YardAvailableSpots.Count()));
    }
    EXPECT_EQ(label.Text, "0");
}

TEST_F(YardPlacesViewsTest, TheParkingCounterFollowsTheFreeParkingSpots) {
    auto& label = Counter<ParkingCounterComponent>();
    // Read before the command, because the count itself changes with it; the expected text
    // afterwards is this number less one.
    const int free = yard.FreeParkingSpots.Count();
    // Spot 0 is used below, so the list must not be empty.
    ASSERT_GT(free, 0);
    EXPECT_EQ(label.Text, std::to_string(free));
    ASSERT_TRUE(stage.Yard.Send(Junkyard::Commands::TakeParkingSpotCommand(yard.FreeParkingSpots[0])));
    EXPECT_EQ(label.Text, std::to_string(free - 1));
}

TEST_F(YardPlacesViewsTest, ADeskStandsAtItsMarkerIsOutlinedOnlyForItsScreenAndFlashesForItsUpgrade) {
    auto& settings = stage.Yard.Get<SceneComponentSettings>();
    // The first checkout cashier of the settings is preferred, then the first one of the yard;
    // with neither the pointer is null and the next assertion stops the test.
    std::shared_ptr<AppData::Entities::Cashier> cashier =
        !settings.CheckoutCashiers.empty() ? settings.CheckoutCashiers.front()
                                           : (yard.Cashiers.Count() > 0 ? yard.Cashiers[0] : nullptr);
    ASSERT_NE(cashier, nullptr);
    // A quarter turn and an off-origin position differ from a default transform, so a desk that
    // ignored its marker would fail the comparisons below.
    cashier->Desk.SetPositionAndRotation({4, 0, 9}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& ui = stage.Yard.Get<UIState>();
    auto& upgrades = stage.Yard.Get<Upgrades::UpgradeState>();

    auto deskTemplate = stage.LoadTemplate("CheckoutCashier");
    auto& desk = *stage.Instantiate(*deskTemplate).GetComponent<CashierComponent>();
    // This second desk is never spawned. It is the control that must neither light up nor flash.
    auto& other = *stage.Instantiate(*deskTemplate).GetComponent<CashierComponent>();
    ASSERT_NE(desk.Outline, nullptr);
    // The matching screen is opened before Spawn on purpose, to show that only a later change of
    // screen sets the outline.
    ui.CurrentManageUI.Set(GameUserInterfaceType::Checkout);
    desk.Spawn(cashier);
    EXPECT_FALSE(desk.Outline->Highlighted()) << "spawning does not look at the open screen";
    EXPECT_NEAR(glm::distance(desk.GetTransform().Position(), glm::vec3(4, 0, 9)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(desk.GetTransform().Forward(), cashier->Desk.Forward()), 0.0f, 1e-4f);
    EXPECT_EQ(desk.MatchingUI(), GameUserInterfaceType::Checkout);

    // Yard comes first so that Checkout is reached from another screen, and None last so that the
    // outline has to go out again.
    const GameUserInterfaceType screens[] = {GameUserInterfaceType::Yard, GameUserInterfaceType::Checkout,
                                             GameUserInterfaceType::None};
    for (GameUserInterfaceType screen : screens) {
        ui.CurrentManageUI.Set(screen);
        EXPECT_EQ(desk.Outline->Highlighted(), screen == GameUserInterfaceType::Checkout) << ToString(screen);
        EXPECT_FALSE(other.Outline->Highlighted()) << "a pooled desk matches no screen";
    }

    AppData::Upgrades::EntityUpgrade* own = upgrades.Find(cashier->Name);
    ASSERT_NE(own, nullptr);
    upgrades.UpgradePurchased.OnNext(own);
    // One purchase for another entity is sent as well. The desk's flash count must still be 1,
    // which shows that it filters by its own cashier.
    for (const auto& upgrade : upgrades.Upgrades())
        if (upgrade->Name != cashier->Name) {
            upgrades.UpgradePurchased.OnNext(upgrade.get());
            break;
        }
    EXPECT_EQ(desk.Outline->HitFlashCount(), 1u);
    EXPECT_EQ(other.Outline->HitFlashCount(), 0u);

    desk.Despawn();
    // The desk object still exists after Despawn and is only inactive, so reading it here is
    // valid.
    EXPECT_FALSE(desk.Object().ActiveSelf());
}

} // namespace
} // namespace App::Tests
