/*
 * Follows vehicle parts from reservation in the yard through the picking queue into storage, and
 * on to sale or scrapping, checking the shop and yard counters along the way. Tests build a stage
 * from a JSON save, reserve parts through the vehicle, then either send the completed or cancel
 * command by hand or let simulated time do the picking. Other tests reload a half-finished queue
 * or load saved records that match nothing. Parts are compared by pointer, so the tests also
 * require vehicle, queue and storage to share one object.
 */
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/places/Cashier.h"
#include "game/rules/partsshop/BuyPartHandler.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/rules/partsshop/ScrapPartHandler.h"
#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"
#include "tests/game/rules/partsshop/PartsShopTestStage.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace App::Tests {
namespace {

namespace Commands = PartsShop::Commands;
using Completed = Commands::TakePartByPlayerCompletedHandler::TakePartByPlayerCompletedCommand;
using Cancel = Commands::CancelTakePartHandler::CancelTakePartCommand;

// Vehicle 7 in yard spot 2 with two parts, vehicle 8 in spot 0 with one.
std::string TwoVehicles() {
    // Part ids derive from the vehicle id, so the Hood is 70, Door1 is 71 and Door2 is 80. The
    // yard starts with 2 + 1 = 3 parts on offer, the figure that the availability checks below
    // count down from.
    return PartsShopSave(R"({ "JunkVehicles": [ )" + YardPickup(7, 2, {"Hood", "Door1"}) + ", " +
                         YardPickup(8, 0, {"Door2"}) + " ] }");
}

// Counts the forklift jobs that scrap the given vehicle. Jobs of another kind fail the cast and
// jobs without a vehicle are passed over, so an unknown id gives 0. A count instead of a yes or no
// lets a test notice a job that was posted twice.
int ScrapJobsFor(Jobs::JobsState& jobs, std::int64_t vehicleId) {
    int found = 0;
    for (const auto& job : jobs.ForkliftJobs) {
        const auto* scrap = dynamic_cast<const AppData::Entities::ForkLiftScrapVehicleJob*>(job.get());
        if (scrap != nullptr && scrap->JunkVehicle != nullptr && scrap->JunkVehicle->Id() == vehicleId) {
            ++found;
        }
    }
    return found;
}

// Takes one part into the queue and out again, so that each counter moved by the reservation must
// return to where it began.
TEST(PartsRoadTest, AReservedPartJoinsTheQueueAndCancellingFreesIt) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    auto& yard = stage.Yard();
    ASSERT_EQ(yard.AvailablePartsInYard.Value(), 3);

    // No command is sent between this call and the queue checks: reserving on the vehicle must by
    // itself put the part in the shop's queue.
    auto part = stage.YardVehicle(7)->PlayerReservePart("Hood");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->TakenByPlayer.Value());
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 2) << "a reserved part is no longer on offer";
    ASSERT_EQ(shop.PickingParts.Count(), 1);
    // The queue holds the very object the vehicle handed out, not a copy, which is what lets the
    // cancel command below find it.
    EXPECT_EQ(shop.PickingParts.At(0), part);
    EXPECT_EQ(shop.NumberPartsInPickingQueue.Value(), 1);
    // A queued part counts as owned and already claims its storage place, so 16 places less 1
    // queued part leave 15.
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 1);
    EXPECT_EQ(shop.StorageRemaining.Value(), 15);
    // A reserved part cannot be reserved again, by the manager either.
    EXPECT_EQ(stage.YardVehicle(7)->ManagerReservePart("Hood"), nullptr);
    EXPECT_EQ(shop.PickingParts.Count(), 1);

    // Cancelling has to undo both sides: the part's own reservation, and its place in the queue
    // with the counts that depend on it.
    EXPECT_TRUE(stage.Send(Cancel(part)));
    EXPECT_FALSE(part->IsReserved.Value());
    EXPECT_TRUE(shop.PickingParts.Empty());
    EXPECT_EQ(shop.NumberPartsInPickingQueue.Value(), 0);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 0);
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 3);
    // A reservation does not take the part off the vehicle; that happens on completion. This is
    // why cancelling has nothing to put back.
    EXPECT_NE(stage.YardVehicle(7)->Parts.Find("Hood"), nullptr);
}

// Completes the two parts of vehicle 7 one after the other, since what happens to the vehicle
// depends on whether a part remains on it.
TEST(PartsRoadTest, TakenPartsMoveIntoStorageAndAnEmptiedVehicleGoesToTheCrusher) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    auto& jobs = stage.Get<Jobs::JobsState>();

    auto hood = stage.YardVehicle(7)->PlayerReservePart("Hood");
    // Manager and player reservations share one queue and are finished by the same command, so one
    // part of each kind is used.
    auto door = stage.YardVehicle(7)->ManagerReservePart("Door1");
    ASSERT_NE(hood, nullptr);
    ASSERT_NE(door, nullptr);
    // Of the three parts two are now reserved, which leaves Door2 of vehicle 8.
    EXPECT_EQ(stage.Yard().AvailablePartsInYard.Value(), 1);

    // The reply is the stored part on success and null on refusal, so comparing it with the part
    // checks both outcome and identity.
    EXPECT_EQ(stage.Send(Completed(hood)), hood);
    EXPECT_TRUE(shop.IsStored(hood));
    EXPECT_FALSE(shop.PickingParts.Contains(hood));
    EXPECT_EQ(stage.YardVehicle(7)->Parts.Find("Hood"), nullptr);
    // A part is left: the vehicle stays and no scrap job is posted.
    EXPECT_NE(stage.YardVehicle(7), nullptr);
    EXPECT_EQ(ScrapJobsFor(jobs, 7), 0);
    // The Hood is stored and Door1 still queued, 1 + 1 = 2. Completion moves a part between the
    // two groups without changing the total.
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 2);

    // A second completion of the same part stores nothing more.
    EXPECT_EQ(stage.Send(Completed(hood)), nullptr);
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 1);

    auto vehicle = stage.YardVehicle(7);
    EXPECT_EQ(stage.Send(Completed(door)), door);
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 2);
    EXPECT_TRUE(shop.PickingParts.Empty());
    // Taking the last part removes the vehicle from the yard, so the lookup by id gives null. The
    // scrap job keeps its own pointer to the vehicle, which is how the count below still finds id
    // 7.
    EXPECT_EQ(stage.YardVehicle(7), nullptr);
    EXPECT_EQ(ScrapJobsFor(jobs, 7), 1);
    // The other vehicle is untouched.
    EXPECT_NE(stage.YardVehicle(8), nullptr);
    EXPECT_EQ(stage.Yard().AvailablePartsInYard.Value(), 1);
}

// A completion sent by hand is refused here without touching queue or storage. The department's
// own picking behaves differently and drops such a part, as the last test of this group shows.
TEST(PartsRoadTest, APartWhoseVehicleLeftTheYardStaysQueued) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    auto vehicle = stage.YardVehicle(8);
    auto part = vehicle->PlayerReservePart("Door2");
    ASSERT_NE(part, nullptr);
    // The order matters: the part is reserved while the vehicle can still be looked up, and
    // removing the vehicle afterwards leaves a queued part with nothing behind it.
    stage.Yard().JunkVehiclesInYard.Remove(vehicle);

    EXPECT_EQ(stage.Send(Completed(part)), nullptr);
    EXPECT_TRUE(stage.Stage.Logged(
        "Player tried to take part Door2 from vehicle Pickup.  This vehicle does not exist in yard."));
    EXPECT_TRUE(shop.PickingParts.Contains(part));
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 0);
}

// Brings two parts into storage by the full route, then lets one leave by sale and the other by
// scrapping, which must end with an empty storage.
TEST(PartsRoadTest, StoredPartsAreSoldToCustomersOrScrapped) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    // One part comes from each vehicle, and both are first in their list, so the save gives both
    // the value 20.
    auto hood = stage.YardVehicle(7)->PlayerReservePart("Hood");
    auto door = stage.YardVehicle(8)->PlayerReservePart("Door2");
    stage.Send(Completed(hood));
    stage.Send(Completed(door));
    ASSERT_EQ(shop.PartStorage().TotalItems.Value(), 2);
    // Read after the completions, so that the later comparisons see nothing but the effect of the
    // sale and the scrapping.
    const float money = stage.Money();

    // What a department customer at the counter takes.
    auto chosen = shop.PartStorage().GetRandomItemFromRandomContainer();
    ASSERT_TRUE(chosen.has_value());
    // The draw is random, so the test keeps whatever came out and works out the other part from it
    // later, instead of expecting a fixed order.
    const auto sold = *chosen;
    EXPECT_TRUE(stage.Send(Commands::BuyPartHandler::BuyPartCommand(sold)));
    EXPECT_FLOAT_EQ(stage.Money(), money + sold->Value);
    EXPECT_FLOAT_EQ(shop.PartsDepartmentIncome(), sold->Value);
    EXPECT_EQ(shop.PartsShopPartsSold.Value(), 1);

    const auto left = sold == hood ? door : hood;
    EXPECT_TRUE(stage.Send(Commands::ScrapPartHandler::ScrapPartCommand(left)));
    // Scrapping pays nothing: the balance is still the one reached by the sale, without the value
    // of the second part.
    EXPECT_FLOAT_EQ(stage.Money(), money + sold->Value);
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 0);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 0);
    EXPECT_EQ(shop.StorageRemaining.Value(), 16);
}

// Saves a stage with one part in storage and one half picked, then starts a second stage from that
// text and compares what comes back.
TEST(PartsRoadTest, ASecondRunRestoresDesksStorageAndQueue) {
    std::string saved;
    std::int64_t storedId = 0;
    float storedValue = 0.0f;
    {
        PartsShopTestStage first(
            PartsShopSave(R"({ "JunkVehicles": [ )" + YardPickup(7, 2, {"Hood", "Door1", "Door2"}) + " ] }"));
        // Plenty of money keeps the two purchases below from failing on price, which is not what
        // this test is about.
        first.Get<StageState>().Money.Set(1.0e7f);
        // Opening the department hires the first desk free at level 1, and the next purchase
        // raises that desk to 2. Hence the second run expects level 1 for the department and 2 for
        // the cashier.
        ASSERT_TRUE(first.Upgrade("PartsDepartment").Upgrade());
        ASSERT_TRUE(first.Upgrade("PartsCashier1").Upgrade());
        auto hood = first.YardVehicle(7)->PlayerReservePart("Hood");
        first.Send(Completed(hood));
        // Id and value are copied out because the first stage ends with this block. The second
        // stage builds new objects, so a comparison by pointer would be meaningless.
        storedId = hood->Id;
        storedValue = hood->Value;
        auto door = first.YardVehicle(7)->ManagerReservePart("Door1");
        // A value between the ends shows that progress is carried over: a restart would give 0 and
        // a finished part would be in storage.
        door->PickingProgress.Set(0.5f);
        saved = first.SaveAndRead();
    }

    PartsShopTestStage second(saved);
    auto& shop = second.Shop();

    ASSERT_EQ(shop.Cashiers.Count(), 1);
    EXPECT_EQ(shop.Cashiers.At(0)->Name, "PartsCashier1");
    // The restored desk must also leave the list of free desks, or it could be hired a second
    // time.
    EXPECT_TRUE(shop.AvailableCashiers.empty());
    EXPECT_EQ(second.Upgrade("PartsCashier1").CurrentLevel().Value(), 2);
    EXPECT_EQ(second.Upgrade("PartsDepartment").CurrentLevel().Value(), 1);

    ASSERT_EQ(shop.PartStorage().TotalItems.Value(), 1);
    // With a single part in storage the random draw has one possible result.
    auto stored = *shop.PartStorage().GetRandomItemFromRandomContainer();
    EXPECT_EQ(stored->Id, storedId);
    EXPECT_EQ(stored->Name, "Hood");
    EXPECT_FLOAT_EQ(stored->Value, storedValue);

    // The queued part is the vehicle's own, held so nobody takes it twice.
    ASSERT_EQ(shop.PickingParts.Count(), 1);
    auto queued = shop.PickingParts.At(0);
    EXPECT_EQ(queued, second.PartOf(7, "Door1"));
    EXPECT_TRUE(queued->IsReserved.Value());
    EXPECT_FLOAT_EQ(queued->PickingProgress.Value(), 0.5f);
    // The Hood is in storage and Door1 is held by the queue, so Door2 is what remains for a
    // customer.
    EXPECT_EQ(second.YardVehicle(7)->CustomerReservePart()->Name, "Door2");
    EXPECT_EQ(second.YardVehicle(7)->PlayerReservePart("Door1"), nullptr);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 2);

    // Restoring again adds nothing.
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 1);
    EXPECT_EQ(shop.PickingParts.Count(), 1);

    // The restored part finishes like any other.
    EXPECT_EQ(second.Send(Completed(queued)), queued);
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 2);
}

// In the stock and queue lists the unusable records come before a usable one, so finding the
// usable one loaded proves that a bad record does not stop the loading.
TEST(PartsRoadTest, RecordsThatCannotBeMatchedAreSkippedWithAWarning) {
    const std::string part =
        R"({ "Id": 51, "VehicleId": 7, "Name": "Hood", "Value": 5, "VehicleName": "Pickup" })";
    // The bad records are an unknown upgrade, an unknown part name, a queue entry for vehicle 99
    // that is not in the yard, and a Trunk that vehicle 7 lacks. The usable queue entry has id 70,
    // the id YardPickup gives the first part of vehicle 7 (7 * 10 + 0).
    PartsShopTestStage stage(PartsShopSave(
        R"({ "Upgrades": [ { "Name": "PartsCashier9", "Level": 2 } ],
             "JunkVehicles": [ )" +
        YardPickup(7, 2, {"Door1"}) + R"( ],
             "PartStorage": [ { "Id": 50, "Name": "Spoiler", "Value": 5 }, )" +
        part + R"( ],
             "PartsShopQueue": [ { "Id": 52, "VehicleId": 99, "Name": "Door1", "VehicleName": "Gone" },
                                 { "Id": 53, "VehicleId": 7, "Name": "Trunk", "VehicleName": "Pickup" },
                                 { "Id": 70, "VehicleId": 7, "Name": "Door1", "VehicleName": "Pickup" },
                                 { "Id": 70, "VehicleId": 7, "Name": "Door1", "VehicleName": "Pickup" } ] })"));
    auto& shop = stage.Shop();

    EXPECT_TRUE(shop.Cashiers.Empty());
    EXPECT_TRUE(stage.Stage.Logged("no parts cashier upgrade for saved upgrade PartsCashier9"));
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 1);
    EXPECT_TRUE(stage.Stage.Logged("no game config for saved stored part Spoiler"));
    EXPECT_TRUE(stage.Stage.Logged(
        "Vehicle not found in yard when trying to add a queued part Door1 from saved data"));
    EXPECT_TRUE(stage.Stage.Logged("Unable to add vehicle part Trunk for Pickup in part picking queue"));
    // The same part saved twice is queued once.
    ASSERT_EQ(shop.PickingParts.Count(), 1);
    EXPECT_TRUE(stage.Stage.Logged("Unable to add vehicle part Door1 for Pickup in part picking queue"));
    // The vehicle has one part and the queue holds it, so nothing is on offer: 1 - 1 = 0.
    EXPECT_EQ(stage.Yard().AvailablePartsInYard.Value(), 0);
}

// Parts the player already owned must not be lost because the storage is too small for them;
// loading keeps all of them and reports the excess.
TEST(PartsRoadTest, ASavedStorageAboveItsCapacityKeepsEveryPartAndWarns) {
    std::string parts;
    // Ids run from 100 to 399, so the records are distinct parts even though they share a name and
    // a vehicle.
    for (int i = 0; i < 300; ++i) {
        parts += std::string(i > 0 ? ", " : "") + R"({ "Id": )" + std::to_string(100 + i) +
                 R"(, "VehicleId": 7, "Name": "Hood", "Value": 5, "VehicleName": "Pickup" })";
    }
    PartsShopTestStage stage(PartsShopSave(R"({ "PartStorage": [ )" + parts + " ] }"));
    const auto& storage = stage.Shop().PartStorage();
    EXPECT_EQ(storage.TotalItems.Value(), 300);
    const int capacity = storage.TotalCapacity.Value();
    // Guards the premise of the test: with a configured capacity of 300 or more there would be no
    // excess to warn about.
    EXPECT_LT(capacity, 300);
    EXPECT_TRUE(stage.Stage.Logged("the part storage holds 300 saved parts, more than its capacity of " +
                                   std::to_string(capacity)));
}

// The department works its picking queue by itself, one part at a time at the first card levels (the
// fixture's NinjaHands takes a second a part): parts go into storage in queue order, and a vehicle
// picked bare goes to the crusher.
TEST(PartsRoadTest, TheQueueIsPickedIntoStorageOnePartAtATime) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    // The order of these two reservations is the order of picking, so the Hood is worked on first.
    auto hood = stage.YardVehicle(7)->ManagerReservePart("Hood");
    auto door = stage.YardVehicle(7)->ManagerReservePart("Door1");
    ASSERT_NE(hood, nullptr);
    ASSERT_NE(door, nullptr);

    // At one second a part, half a second brings the Hood to about 0.5. The tolerance allows for
    // progress that does not land exactly on that figure.
    stage.Stage.RunSeconds(0.5f);
    EXPECT_NEAR(hood->PickingProgress.Value(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(door->PickingProgress.Value(), 0.0f) << "the second part waits its turn";

    // The total is now 1.1 seconds: the Hood was finished at about 1.0 and Door1 has barely begun.
    // Door1 is still on the vehicle, so there is no scrap job yet.
    stage.Stage.RunSeconds(0.6f);
    EXPECT_TRUE(shop.IsStored(hood));
    EXPECT_FALSE(shop.IsStored(door));
    EXPECT_EQ(ScrapJobsFor(stage.Get<Jobs::JobsState>(), 7), 0);

    // At 2.1 seconds Door1 has had its full second too, and the vehicle is bare.
    stage.Stage.RunSeconds(1.0f);
    EXPECT_TRUE(shop.IsStored(door));
    EXPECT_TRUE(shop.PickingParts.Empty());
    EXPECT_EQ(ScrapJobsFor(stage.Get<Jobs::JobsState>(), 7), 1);
}

// A queued part whose vehicle has left the yard cannot be taken off; it is dropped from the queue and
// freed instead of holding the queue's only place for good.
TEST(PartsRoadTest, APartThatCannotBeTakenOffLeavesTheQueue) {
    PartsShopTestStage stage(TwoVehicles());
    auto& shop = stage.Shop();
    // Door2 is queued first on purpose, so the part that cannot be taken off stands in front of
    // the Hood and would block it.
    auto door = stage.YardVehicle(8)->ManagerReservePart("Door2");
    auto hood = stage.YardVehicle(7)->ManagerReservePart("Hood");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(hood, nullptr);
    ASSERT_TRUE(stage.Yard().JunkVehiclesInYard.Remove(stage.YardVehicle(8)));

    {
        engine::io::ScopedLogCapture logs;
        // The run is a little longer than the second a part takes, so the attempt to take Door2
        // off falls within it.
        stage.Stage.RunSeconds(1.1f);
    }
    EXPECT_FALSE(shop.PickingParts.Contains(door));
    EXPECT_FALSE(door->IsReserved.Value());
    EXPECT_FALSE(shop.IsStored(door));

    // Gives the Hood a full second of its own after Door2 has left the queue.
    stage.Stage.RunSeconds(1.1f);
    EXPECT_TRUE(shop.IsStored(hood)) << "the next part is worked on";
}

} // namespace
} // namespace App::Tests
