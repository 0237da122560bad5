/*
 * Checks on the full rules stage that the service area's state is wired to the upgrade registry,
 * the money and the command dispatch. A test asks the stage for the live objects, acts through a
 * command or an upgrade's own Upgrade call, and then reads the result in the shared state. No
 * handler is called directly, so a broken registration fails here as well as a broken rule.
 */
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gtest/gtest.h>

namespace App::Tests {
namespace {

using ServiceArea::ServiceAreaState;
using ServiceArea::Commands::TakeServiceParkingSpotHandler;

TEST(ServiceAreaStageTest, TheStageHandsTheForkliftJobsTheFleetWithItsFreeCrusher) {
    RulesTestStage stage;
    auto& state = stage.Get<ServiceAreaState>();
    // Comparing addresses proves that the interface and the state are one object; a second
    // instance would keep a crusher list of its own.
    EXPECT_EQ(&stage.Get<AppData::Entities::ICrusherFleet>(), &state);
    ASSERT_EQ(state.Crushers().size(), 1u);
    EXPECT_EQ(state.Crushers()[0]->Name, "Crusher1");
    EXPECT_EQ(stage.Get<Upgrades::UpgradeState>().Find("Crusher1")->CurrentLevel().Value(), 0);
}

TEST(ServiceAreaStageTest, EveryServiceSpotIsHandedOutOnceThenTheWarningIsLogged) {
    RulesTestStage stage;
    const auto& spots = stage.Get<ServiceAreaState>().ServiceAreaParkingSpots;
    ASSERT_EQ(spots.Count(), 4);
    // No spot is given back between sends, so the four go out in list order and the fifth request
    // gets null.
    for (int i = 0; i < spots.Count(); ++i) {
        EXPECT_EQ(stage.Send(TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand{}), spots[i]) << i;
    }
    EXPECT_FALSE(stage.Logged("No Service parking available"));
    EXPECT_EQ(stage.Send(TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand{}), nullptr);
    EXPECT_TRUE(stage.Logged("No Service parking available"));
}

// The whole road of a purchase: the upgrade's own operation, the fleet rule, then the completion.
TEST(ServiceAreaStageTest, BuyingFleetUpgradesThroughTheirOperationPutsTheMachinesIntoService) {
    RulesTestStage stage;
    auto& state = stage.Get<ServiceAreaState>();
    auto& registry = stage.Get<Upgrades::UpgradeState>();
    auto& money = stage.Get<StageState>().Money;
    for (const char* name : {"Forklift1", "TowTruck1"}) {
        auto& upgrade = *registry.Find(name);
        upgrade.Update();
        // Money and price are read before the purchase and again for the second machine, which
        // starts from the balance the first one left.
        const float before = money.Value();
        const float price = upgrade.UpgradeCost();
        EXPECT_TRUE(upgrade.Upgrade()) << name;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), 1) << name;
        EXPECT_FLOAT_EQ(money.Value(), before - price) << name;
    }
    ASSERT_EQ(state.ForkLifts.Count(), 1);
    EXPECT_EQ(state.ForkLifts[0]->Name, "Forklift1");
    ASSERT_EQ(state.TowTrucks.Count(), 1);
    EXPECT_EQ(state.TowTrucks[0]->Name, "TowTruck1");
}

TEST(ServiceAreaStageTest, BuyingTheOnlyCheckoutDeskLeavesOneDeskAtWorkAtLevelOne) {
    RulesTestStage stage;
    auto& junkyard = stage.Get<Junkyard::JunkyardState>();
    auto& upgrade = *stage.Get<Upgrades::UpgradeState>().Find("CheckoutCashier1");
    upgrade.Update();
    EXPECT_TRUE(upgrade.Upgrade());
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
    ASSERT_EQ(junkyard.Cashiers.Count(), 1);
    EXPECT_EQ(junkyard.Cashiers[0]->Name, "CheckoutCashier1");
    // The desk has moved out of the waiting list, so it cannot be hired a second time.
    EXPECT_TRUE(junkyard.AvailableCashiers.empty());
}

} // namespace
} // namespace App::Tests
