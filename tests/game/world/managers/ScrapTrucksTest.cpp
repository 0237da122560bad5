/*
 * Checks when a scrap truck is called and when it leaves, by running a whole test stage step by
 * step. Cubes go into the pickup pile, the junkyard manager's repeating timer looks at the pile
 * once a minute, and a called truck joins the ScrapTrucks list. Later steps take it off that list
 * and return its view to the pool once it is marked for despawn, or has collected and finished its
 * trip. Tests can also call trucks directly by command, past the timer and the pile.
 */
#include "game/model/jobs/ScrapCube.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/customers/AddScrapVehicleHandler.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace App::Tests {
namespace {

// Sixty seconds at 90 steps a second, 5400 steps.
constexpr int StepsPerMinute = 60 * 90;

void AddCubeToPile(RulesTestStage& stage) {
    auto cube =
        std::make_shared<AppData::Entities::ScrapCube>(40.0f, stage.Get<IIdGenerator<std::int64_t>>());
    // The pile lists only the view's address; the view itself comes from the pool.
    auto& view = stage.Get<ScrapCubeComponent::Pool>().Spawn(cube);
    stage.Get<Junkyard::JunkyardState>().ScrapCubesInPickupPile.Add(&view);
}

// Sends the command itself, so it needs no pile and can put several trucks out at once. The cast
// is unchecked and relies on the handler returning a ScrapVehicleBehavior.
ScrapVehicleBehavior* CallTruck(RulesTestStage& stage) {
    return static_cast<ScrapVehicleBehavior*>(
        stage.Send(Customers::Commands::AddScrapVehicleCommand(AppData::Entities::ScrapVehicle{})));
}

Customers::ScrapVehicleState::TruckList& Trucks(RulesTestStage& stage) {
    // The main loop, and the junkyard manager with it, starts with the stage.
    stage.Get<Managers::JunkyardManager>();
    return stage.Get<Customers::ScrapVehicleState>().ScrapTrucks;
}

TEST(ScrapTrucksTest, PickupTimerRepeatsEveryMinute) {
    RulesTestStage stage;
    const TickTimer* timer = stage.Get<Managers::JunkyardManager>().ScrapPickupTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Name(), "Junkyard Scrap Pickup Timer");
    EXPECT_TRUE(timer->Loop());
    // No step has run yet, so the whole minute is left.
    EXPECT_FLOAT_EQ(timer->TimeRemaining(), 60.0f);
}

TEST(ScrapTrucksTest, ATruckIsCalledOnlyForAPileAndOnlyWhenNoneIsOut) {
    struct Case {
        const char* Name;
        int Cubes;
        bool TruckOut;
        int TrucksAfterOneMinute;
    };
    const Case cases[] = {
        {"empty pile", 0, false, 0},
        {"pile", 2, false, 1},
        {"pile with a truck out", 1, true, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new stage, so its timer starts from a full minute and no truck is left
        // over.
        RulesTestStage stage;
        auto& trucks = Trucks(stage);
        for (int i = 0; i < c.Cubes; ++i) {
            AddCubeToPile(stage);
        }
        ScrapVehicleBehavior* out = c.TruckOut ? CallTruck(stage) : nullptr;
        // Stops at step 5399, one short of the timer's end; the single step after it is the one
        // that may call a truck.
        stage.RunSteps(StepsPerMinute - 1);
        EXPECT_EQ(trucks.Count(), c.TruckOut ? 1 : 0) << c.Name << ": a pile waits for the minute";
        stage.RunSteps(1);
        ASSERT_EQ(trucks.Count(), c.TrucksAfterOneMinute) << c.Name;
        if (c.TruckOut) {
            // The same address shows that the first truck stayed and was not swapped for another.
            EXPECT_EQ(trucks[0], out) << c.Name;
        } else if (c.TrucksAfterOneMinute == 1) {
            // A truck called by the timer already carries a load record with an id of its own, but
            // nothing collected.
            const auto& load = trucks[0]->ScrapVehicle();
            ASSERT_NE(load, nullptr);
            EXPECT_GT(load->Id, 0) << c.Name;
            EXPECT_FLOAT_EQ(load->ScrapValueCollected, 0.0f) << c.Name;
        }
        // However long the pile waits, one truck at most is out.
        stage.RunSteps(2 * StepsPerMinute);
        EXPECT_EQ(trucks.Count(), c.TrucksAfterOneMinute) << c.Name;
    }
}

TEST(ScrapTrucksTest, TrucksMarkedInTheSameStepAllLeaveInListOrder) {
    RulesTestStage stage;
    auto& trucks = Trucks(stage);
    ScrapVehicleBehavior* first = CallTruck(stage);
    ScrapVehicleBehavior* second = CallTruck(stage);
    ScrapVehicleBehavior* staying = CallTruck(stage);
    ASSERT_EQ(trucks.Count(), 3);
    std::vector<AppData::Entities::IScrapVehicleView*> removed;
    // Records removals as they happen, since the list afterwards can't tell in which order the
    // trucks left.
    auto watch = trucks.ObserveRemove().Subscribe([&](const auto& event) { removed.push_back(event.Value); });
    // Setting the flag removes nothing by itself; the next step acts on it. With two neighbours
    // marked, a removal pass that skipped the entry after a removed one would leave the second
    // truck behind.
    first->MarkedForDespawn = true;
    second->MarkedForDespawn = true;

    stage.RunSteps(1);
    EXPECT_EQ(removed, (std::vector<AppData::Entities::IScrapVehicleView*>{first, second}));
    ASSERT_EQ(trucks.Count(), 1);
    EXPECT_EQ(trucks[0], staying);
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 1u);
}

TEST(ScrapTrucksTest, ATruckHomeAfterCollectingLeavesEvenWithAnEmptyLoad) {
    RulesTestStage stage;
    auto& trucks = Trucks(stage);
    ScrapVehicleBehavior* truck = CallTruck(stage);
    // Travel is complete but nothing is collected, which means arrival at the pickup and not at
    // home.
    truck->SetTravelCompleted(true);
    stage.RunSteps(10);
    ASSERT_EQ(trucks.Count(), 1) << "a truck waiting at the pickup stays";

    truck->MarkCollected();
    // Clearing the flag starts the way home, so collected alone is not enough to leave.
    truck->SetTravelCompleted(false);
    stage.RunSteps(10);
    ASSERT_EQ(trucks.Count(), 1) << "a truck on its way home stays";
    truck->SetTravelCompleted(true);
    stage.RunSteps(1);
    EXPECT_EQ(trucks.Count(), 0);
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 0u);

    // With the truck gone, the next pile gets a truck of its own.
    AddCubeToPile(stage);
    // 21 steps have already passed, so the repeating timer ends 5379 steps into this run and finds
    // the new cube.
    stage.RunSteps(StepsPerMinute);
    EXPECT_EQ(trucks.Count(), 1);
}

} // namespace
} // namespace App::Tests
