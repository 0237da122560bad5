/*
 * Follows a scrap truck from the call to its return to the pool: it drives in, waits at the
 * pickup, is tapped to collect the pile for money, drives home and is deleted. Nothing moves the
 * truck here; the tests set its travel flag by hand and send the reports that its behaviour would
 * send. Most tests drive the commands directly, while one lets the yard manager's timer and the
 * stage's steps do the calling, marking and deleting. The list of trucks, the list of waiting
 * trucks and the view pool must agree at each stage.
 */
#include "game/model/bots/YardManagerBot.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/GameSubjects.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/AddScrapVehicleHandler.h"
#include "game/rules/customers/DeleteScrapVehicleHandler.h"
#include "game/rules/customers/ScrapVehicleLeftHandler.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/customers/ScrapVehicleWaitingHandler.h"
#include "game/rules/customers/TapScrapVehicleHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/Consts.h"
#include "game/shared/IIdGenerator.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/EntityNotification.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace App::Tests {
namespace {

using Customers::ScrapVehicleState;
using Customers::Commands::AddScrapVehicleHandler;
using Customers::Commands::DeleteScrapVehicleHandler;
using Customers::Commands::ScrapVehicleLeftHandler;
using Customers::Commands::ScrapVehicleWaitingHandler;
using Customers::Commands::TapScrapVehicleHandler;
using AddCommand = AddScrapVehicleHandler::AddScrapVehicleCommand;
using DeleteCommand = DeleteScrapVehicleHandler::DeleteScrapVehicleCommand;
using LeftCommand = ScrapVehicleLeftHandler::ScrapVehicleLeftCommand;
using TapCommand = TapScrapVehicleHandler::TapScrapVehicleCommand;
using WaitingCommand = ScrapVehicleWaitingHandler::ScrapVehicleWaitingCommand;

class ScrapTruckRoadTest : public ::testing::Test {
protected:
    ScrapVehicleState& Trucks() { return stage.Get<ScrapVehicleState>(); }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }
    float Money() { return stage.Get<StageState>().Money.Value(); }
    std::size_t ActiveCubes() { return stage.Get<ScrapCubeComponent::Pool>().NumActive(); }

    void Pile(std::vector<float> values) {
        auto& ids = stage.Get<IIdGenerator<std::int64_t>>();
        for (float value : values) {
            // The pool owns the cube and the pile holds a pointer to it, so emptying the pile must
            // also hand the cubes back, which the collection test checks through the active count.
            auto& cube = stage.Get<ScrapCubeComponent::Pool>().Spawn(
                std::make_shared<AppData::Entities::ScrapCube>(value, ids));
            Yard().ScrapCubesInPickupPile.Add(&cube);
        }
    }
    ScrapVehicleBehavior& Call(std::int64_t id = 500) {
        // The reply is typed as a view interface; the downcast relies on the stage placing this
        // behaviour for a new truck.
        auto* truck = static_cast<ScrapVehicleBehavior*>(
            stage.Send(AddCommand(AppData::Entities::ScrapVehicle{id, 0.0f})));
        EXPECT_NE(truck, nullptr);
        return *truck;
    }
    // The truck's drive ends at the pickup and it reports, as its behaviour does.
    void Arrive(ScrapVehicleBehavior& truck) {
        // The flag comes before the report, so that the truck already counts as stopped when the
        // handler looks at it. From here on a tap is accepted.
        truck.SetTravelCompleted(true);
        EXPECT_TRUE(stage.Send(WaitingCommand(&truck)));
    }
    // Back on the road home and at home, reporting each change.
    void DriveHome(ScrapVehicleBehavior& truck) {
        // The travel flag is true both at the pickup and at home, so it cannot tell the two stops
        // apart. Passing through false is what turns the second stop into the arrival home. Ticks
        // are called by hand because the stage's clock is not run here.
        truck.SetTravelCompleted(false);
        EXPECT_TRUE(stage.Send(WaitingCommand(&truck)));
        truck.Tick();
        EXPECT_FALSE(truck.MarkedForDespawn) << "still driving";
        truck.SetTravelCompleted(true);
        EXPECT_TRUE(stage.Send(WaitingCommand(&truck)));
        truck.Tick();
    }

    RulesTestStage stage;
};

TEST_F(ScrapTruckRoadTest, ATruckCollectsThePileOnceAndLeavesTheSceneWhenHome) {
    Pile({150.0f, 250.0f});
    // Declared before the subscription whose callback refers to it, so it is destroyed after it.
    std::vector<AppData::Entities::IScrapVehicleView*> collected;
    auto subscription = stage.Get<GameSubjects>().ScrapCollected().Subscribe(
        [&](AppData::Entities::IScrapVehicleView* truck) { collected.push_back(truck); });
    const float money = Money();
    const int recycled = Yard().ScrapRecycled.Value();

    ScrapVehicleBehavior& truck = Call(500);
    ASSERT_NE(truck.ScrapVehicle(), nullptr);
    EXPECT_EQ(truck.ScrapVehicle()->Id, 500);
    EXPECT_EQ(Trucks().ScrapTrucks.Items(), std::vector<AppData::Entities::IScrapVehicleView*>{&truck});

    // Still driving in: the tap changes nothing.
    EXPECT_FALSE(stage.Send(TapCommand(&truck)));
    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_EQ(Yard().ScrapCubesInPickupPile.Count(), 2);

    Arrive(truck);
    // A second report of the same stop lists it once.
    EXPECT_TRUE(stage.Send(WaitingCommand(&truck)));
    EXPECT_EQ(Trucks().ScrapTrucksWaiting.Items(),
              std::vector<AppData::Entities::IScrapVehicleView*>{&truck});

    EXPECT_TRUE(stage.Send(TapCommand(&truck)));
    EXPECT_FLOAT_EQ(Money(), money + 400.0f);
    // This counts cubes, not their worth: two cubes add 2 here while the money grows by 150 + 250
    // = 400.
    EXPECT_EQ(Yard().ScrapRecycled.Value(), recycled + 2);
    EXPECT_TRUE(Yard().ScrapCubesInPickupPile.Empty());
    EXPECT_EQ(ActiveCubes(), 0u) << "the cubes went back to their pool";
    EXPECT_FLOAT_EQ(truck.ScrapVehicle()->ScrapValueCollected, 400.0f);
    EXPECT_EQ(collected, std::vector<AppData::Entities::IScrapVehicleView*>{&truck});
    EXPECT_TRUE(Trucks().ScrapTrucksWaiting.Empty());

    // The floating text rides on the truck, last of its children.
    auto& children = truck.GetTransform().Children();
    ASSERT_FALSE(children.empty());
    const auto* notification = children.back()->Object().GetComponent<EntityNotification>();
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->Text(), "<sprite index=44>+400");
    EXPECT_EQ(notification->Color(), Consts::Colors::LightGreen);
    EXPECT_FLOAT_EQ(notification->DisplaySeconds(), 4.0f);

    // Loaded once: another tap, even with a new pile, is refused.
    Pile({90.0f});
    // The truck has left the waiting list and is marked as collected, so the 90 of the new pile is
    // not paid and its cube stays.
    EXPECT_FALSE(stage.Send(TapCommand(&truck)));
    EXPECT_FLOAT_EQ(Money(), money + 400.0f);

    // The reports on the way home and at home list it no more; home, it is marked and deleted.
    DriveHome(truck);
    EXPECT_TRUE(Trucks().ScrapTrucksWaiting.Empty());
    EXPECT_FALSE(stage.Send(TapCommand(&truck))) << "a truck at home cannot collect remotely";
    EXPECT_TRUE(truck.MarkedForDespawn);
    // Marking and deleting are separate steps. The tick sets the mark, and the command takes the
    // truck off the list and returns it to the pool.
    EXPECT_TRUE(stage.Send(DeleteCommand(&truck)));
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty());
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 0u);
    EXPECT_EQ(Yard().ScrapCubesInPickupPile.Count(), 1) << "the new pile waits for the next truck";
}

TEST_F(ScrapTruckRoadTest, ThePileCallsATruckWhichIsTappedAndLeavesTheStage) {
    // Only the pile's money counts here: the yard manager's card would buy a vehicle in minute two.
    stage.Get<AppData::Bots::YardManagerBot>().PurchaseJunkVehiclesPerMinute = 0.0f;
    stage.Get<Managers::JunkyardManager>();
    Pile({150.0f, 250.0f});
    const float money = Money();

    // The checks at 59 and at 60.5 seconds bracket a pickup timer of about a minute.
    stage.RunSeconds(59.0f);
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty()) << "the pickup timer has not run yet";
    stage.RunSeconds(1.5f);
    ASSERT_EQ(Trucks().ScrapTrucks.Count(), 1);
    auto& truck = static_cast<ScrapVehicleBehavior&>(*Trucks().ScrapTrucks[0]);

    Arrive(truck);
    // These 70 seconds reach past the next run of the timer, at about 120 seconds. The pile is
    // still full then, so a second truck would be called if the waiting one did not block it.
    stage.RunSeconds(70.0f);
    EXPECT_EQ(Trucks().ScrapTrucks.Count(), 1) << "one truck at a time, and a waiting one stays";

    ASSERT_TRUE(stage.Send(TapCommand(&truck)));
    EXPECT_FLOAT_EQ(Money(), money + 400.0f);
    // The truck has collected but its travel flag is still true from the pickup, and that must not
    // be taken for being home.
    stage.RunSteps(3);
    EXPECT_EQ(Trucks().ScrapTrucks.Count(), 1) << "it drives home first";

    // The steps in between let the truck's own tick notice that it is on the road; one step after
    // it stops again, the stage has both marked and deleted it.
    truck.SetTravelCompleted(false);
    stage.RunSteps(3);
    truck.SetTravelCompleted(true);
    stage.RunSteps(1);
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty());
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 0u);
    // Long enough for one more run of the timer, this time with no cubes left to fetch.
    stage.RunSeconds(61.0f);
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty()) << "an empty pile calls nobody";
}

TEST_F(ScrapTruckRoadTest, ATruckThatCollectedNothingStillLeaves) {
    ScrapVehicleBehavior& truck = Call();
    Arrive(truck);
    // The tap succeeds on an empty pile. Having collected is remembered apart from the amount, so
    // a value of 0 does not keep the truck waiting for good.
    EXPECT_TRUE(stage.Send(TapCommand(&truck)));
    EXPECT_FLOAT_EQ(truck.ScrapVehicle()->ScrapValueCollected, 0.0f);
    DriveHome(truck);
    EXPECT_TRUE(truck.MarkedForDespawn);
}

TEST_F(ScrapTruckRoadTest, ATruckIsNotMarkedBeforeItHasCollectedAndDrivenHome) {
    ScrapVehicleBehavior& truck = Call();
    truck.Tick();
    EXPECT_FALSE(truck.MarkedForDespawn) << "on its way in";
    Arrive(truck);
    truck.Tick();
    EXPECT_FALSE(truck.MarkedForDespawn) << "waiting for the tap";
    ASSERT_TRUE(stage.Send(TapCommand(&truck)));
    // Going home takes a second drive, so being stopped and having collected are not enough for
    // the mark.
    truck.Tick();
    EXPECT_FALSE(truck.MarkedForDespawn) << "collected but still at the pickup";
}

TEST_F(ScrapTruckRoadTest, ADeletedTruckLeavesNoStaleEntryAndComesBackClean) {
    ScrapVehicleBehavior& truck = Call(1);
    Arrive(truck);
    ASSERT_EQ(Trucks().ScrapTrucksWaiting.Count(), 1);

    // Deleted while still waiting, the truck has to leave both lists. A leftover pointer would
    // refer to a pooled view that may soon serve another truck.
    EXPECT_TRUE(stage.Send(DeleteCommand(&truck)));
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty());
    EXPECT_TRUE(Trucks().ScrapTrucksWaiting.Empty());

    // The pool hands the same view out again: on the road, empty, not collected, not marked.
    ScrapVehicleBehavior& next = Call(2);
    EXPECT_EQ(&next, &truck);
    EXPECT_EQ(next.ScrapVehicle()->Id, 2);
    EXPECT_FALSE(next.TravelCompleted());
    EXPECT_FALSE(next.Collected());
    EXPECT_FALSE(next.MarkedForDespawn);
    // Had the travel flag survived from the first use, this new truck would count as standing at
    // the pickup and could collect at once.
    EXPECT_FALSE(stage.Send(TapCommand(&next)));
}

TEST_F(ScrapTruckRoadTest, CommandsForTrucksThatAreNotListedChangeNothing) {
    ScrapVehicleBehavior& listed = Call(1);
    Arrive(listed);
    // Spawned straight from the pool, this truck is active but was not entered in the list of
    // trucks.
    ScrapVehicleBehavior& stranger = stage.Get<ScrapVehicleBehavior::Pool>().Spawn(
        std::make_shared<AppData::Entities::ScrapVehicle>(AppData::Entities::ScrapVehicle{9, 0.0f}));
    // Stopped like a truck at the pickup, so that a refused tap is due to its not being listed and
    // not to its still driving.
    stranger.SetTravelCompleted(true);

    struct Case {
        const char* Name;
        bool Reply;
    };
    // The commands run while this array is filled, in the order written; the loop below merely
    // reports the replies. The first six reply true although they have nothing to do, while a tap
    // replies false, so the two taps are negated.
    const Case cases[] = {
        {"waiting", stage.Send(WaitingCommand(&stranger))},
        {"left", stage.Send(LeftCommand(&stranger))},
        {"delete", stage.Send(DeleteCommand(&stranger))},
        {"waiting null", stage.Send(WaitingCommand(nullptr))},
        {"left null", stage.Send(LeftCommand(nullptr))},
        {"delete null", stage.Send(DeleteCommand(nullptr))},
        {"tap", !stage.Send(TapCommand(&stranger))},
        {"tap null", !stage.Send(TapCommand(nullptr))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.Reply) << c.Name;
    }
    EXPECT_EQ(Trucks().ScrapTrucks.Items(), std::vector<AppData::Entities::IScrapVehicleView*>{&listed});
    EXPECT_EQ(Trucks().ScrapTrucksWaiting.Items(),
              std::vector<AppData::Entities::IScrapVehicleView*>{&listed});
    // The delete command did not return the unlisted truck to the pool, so whoever spawned it
    // still has it in use.
    EXPECT_TRUE(stage.Get<ScrapVehicleBehavior::Pool>().IsActive(stranger));
}

TEST_F(ScrapTruckRoadTest, LeavingTheStageGivesTheTrucksBack) {
    ScrapVehicleBehavior& truck = Call();
    Arrive(truck);
    // Both lists must be emptied along with the pool, since they hold plain pointers to views that
    // are given back here.
    stage.Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_TRUE(Trucks().ScrapTrucks.Empty());
    EXPECT_TRUE(Trucks().ScrapTrucksWaiting.Empty());
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 0u);
}

} // namespace
} // namespace App::Tests
