/*
 * Checks that a stage's saved record comes back as live yard, marketplace, job and upgrade state,
 * and that the record writers turn this state into a matching record. Each test puts a small save
 * together as JSON text and hands it to RulesTestStage; no loader is called by name, so the states
 * are read as they stand once the stage is constructed. Vehicles go from the record into yard
 * spots, or into the pickup list when no spot is left, and checkout desks follow from the saved
 * upgrade levels. The last test sends the loaded states through three writers that share one
 * record.
 */
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/StageSD.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/save/writers/StageInventoryWriters.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gmock/gmock.h>

#include <string>

namespace App::Tests {
namespace {

using ::testing::ElementsAre;

// A second run: the stage record of the first.
std::string SaveWith(const std::string& stageRecord) {
    // The record is pasted in as the value of "Stage1" without any check, so it has to be a
    // complete JSON object with its own braces. The three braces added after it close "Stages",
    // the save version and the whole save.
    return R"({ "SaveVersion_1.0.0": { "General": { "LastIdGenerated": 100 },
                "StageSettings": { "UnlockedStages": ["Stage1"], "LastStage": "Stage1" },
                "Stages": { "Stage1": )" +
           stageRecord + "} } }";
}

// Each vehicle gets exactly one part, whose id is ten times the vehicle's: vehicle 11 owns part
// 110. Tests can therefore expect as many parts as vehicles. The name goes into the JSON
// unescaped, so it must not hold quotes or backslashes.
std::string Vehicle(int id, int yardId, const char* name, int category = 0) {
    return "{ \"Id\": " + std::to_string(id) + ", \"YardId\": " + std::to_string(yardId) + ", \"Name\": \"" +
           name + "\", \"Category\": " + std::to_string(category) +
           ", \"Cost\": 400, \"Parts\": [ { \"Id\": " + std::to_string(id * 10) +
           ", \"VehicleId\": " + std::to_string(id) + ", \"Name\": \"Hood\", \"Condition\": 2 } ] }";
}

// Keeps the order of the list, so a comparison with ElementsAre checks the order of the vehicles
// as well as which ones are there.
std::vector<std::int64_t>
Ids(const Junkyard::JunkyardState::List<std::shared_ptr<AppData::Entities::JunkVehicle>>& list) {
    std::vector<std::int64_t> ids;
    for (const auto& vehicle : list) {
        ids.push_back(vehicle->Id());
    }
    return ids;
}

// Looks a spot up by its id, not by its place in the list. The tests dereference the result
// directly, so they may only ask for ids that the stage has opened.
YardSpotComponent* Spot(Junkyard::JunkyardState& yard, std::int64_t id) {
    for (YardSpotComponent* spot : yard.YardSpots) {
        if (spot->Id() == id) {
            return spot;
        }
    }
    return nullptr;
}

TEST(StageLoadersTest, SavedVehiclesStandInTheirSpotsAgain) {
    // The yard bought up to four spots.
    RulesTestStage stage({}, SaveWith(R"({ "Upgrades": [ { "Name": "YardCapacity", "Level": 1 } ],
                                          "JunkVehicles": [ )" +
                                      Vehicle(11, 3, "Pickup") + ", " + Vehicle(12, 1, "Roadster", 1) + ", " +
                                      Vehicle(13, 2, "Pickup", 7) + " ] }"));
    auto& yard = stage.Get<Junkyard::JunkyardState>();

    // The record of an unknown category was paid for all the same: it comes back as a junk vehicle.
    EXPECT_THAT(Ids(yard.JunkVehiclesInYard), ElementsAre(11, 12, 13));
    // The saved spots 3, 1 and 2 differ from the order of the records, so filling the spots one
    // after another from 0 would fail here.
    EXPECT_EQ(Spot(yard, 3)->JunkVehicleId(), 11);
    EXPECT_EQ(Spot(yard, 1)->JunkVehicleId(), 12);
    EXPECT_EQ(Spot(yard, 2)->JunkVehicleId(), 13);
    // The vehicle and its spot each hold the other's id, and both sides have to agree.
    EXPECT_EQ(yard.JunkVehiclesInYard.At(0)->YardId, 3);
    // Standing in a spot must also take it off the free list, or the spot would still count as
    // available.
    EXPECT_FALSE(yard.YardAvailableSpots.Contains(Spot(yard, 3)));
    EXPECT_FALSE(yard.YardAvailableSpots.Contains(Spot(yard, 1)));
    // Three vehicles with one Hood each make three parts, the one of unknown category included.
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 3);
    // A dynamic_cast of a pointer gives null when the object is of another type, so null here
    // means that vehicle 13 is no barn find.
    EXPECT_EQ(dynamic_cast<AppData::Entities::BarnFindJunkVehicle*>(yard.JunkVehiclesInYard.At(2).get()),
              nullptr);
    EXPECT_TRUE(stage.Logged("saved vehicle 'Pickup' (id 13) of stage 'Stage1' has unknown category 7"));
    // A barn find comes back as one.
    EXPECT_NE(dynamic_cast<AppData::Entities::BarnFindJunkVehicle*>(yard.JunkVehiclesInYard.At(1).get()),
              nullptr);
}

TEST(StageLoadersTest, AVehicleWhoseSpotIsGoneOrTakenParksInAFreeSpot) {
    // Four spots open: 0 to 3.
    RulesTestStage stage({}, SaveWith(R"({ "Upgrades": [ { "Name": "YardCapacity", "Level": 1 } ],
                                          "JunkVehicles": [ )" +
                                      Vehicle(11, 99, "Pickup") + ", " + Vehicle(12, 2, "Pickup") + ", " +
                                      Vehicle(13, 2, "Hatchback") + " ] }"));
    auto& yard = stage.Get<Junkyard::JunkyardState>();

    // Vehicle 11 asks for spot 99, which does not exist, and gets 0. Vehicle 12 gets its own spot
    // 2. Vehicle 13 also asks for 2, finds it taken and gets 1, as 0 is held by then.
    EXPECT_THAT(Ids(yard.JunkVehiclesInYard), ElementsAre(11, 12, 13));
    EXPECT_EQ(Spot(yard, 0)->JunkVehicleId(), 11);
    EXPECT_EQ(Spot(yard, 2)->JunkVehicleId(), 12);
    EXPECT_EQ(Spot(yard, 1)->JunkVehicleId(), 13);
    // The move is written back to the vehicle: its YardId is now 1, no longer the saved 2.
    EXPECT_EQ(yard.JunkVehiclesInYard.At(2)->YardId, 1);
    EXPECT_TRUE(stage.Logged("saved vehicle Pickup has no free yard spot 99; parked in spot 0"));
}

TEST(StageLoadersTest, AVehicleThatFindsNoSpotIsFetchedAgain) {
    RulesSceneLayout layout;
    // With a single spot, vehicle 11 fills the yard and vehicle 12 has nowhere to go.
    layout.YardSpots = 1;
    RulesTestStage stage(layout, SaveWith(R"({ "JunkVehicles": [ )" + Vehicle(11, 0, "Pickup") + ", " +
                                          Vehicle(12, 5, "Hatchback") + R"( ], "JunkPickupQueue": [ )" +
                                          Vehicle(21, 0, "Pickup") + " ] }"));
    auto& yard = stage.Get<Junkyard::JunkyardState>();
    auto& marketplace = stage.Get<Marketplace::MarketplaceState>();
    auto& jobs = stage.Get<Jobs::JobsState>();

    EXPECT_THAT(Ids(yard.JunkVehiclesInYard), ElementsAre(11));
    // An assertion that ends the test, because the next lines index both entries.
    ASSERT_EQ(marketplace.JunkPickupList.Count(), 2);
    // The pickup that was already queued in the save stays first, and the vehicle without a spot
    // joins behind it.
    EXPECT_EQ(marketplace.JunkPickupList.At(0)->JunkVehicle->Id(), 21);
    EXPECT_EQ(marketplace.JunkPickupList.At(1)->JunkVehicle->Id(), 12);
    // Both pickups need a tow truck job, the one put back in the queue too.
    EXPECT_EQ(jobs.TowTruckJobs.Count(), 2);
    EXPECT_TRUE(stage.Logged("no yard spot for saved vehicle Hatchback; it is fetched again"));
}

TEST(StageLoadersTest, ANewStageOpensItsFirstCheckoutDesk) {
    RulesTestStage stage;
    auto& yard = stage.Get<Junkyard::JunkyardState>();
    ASSERT_EQ(yard.Cashiers.Count(), 1);
    EXPECT_EQ(yard.Cashiers.At(0)->Name, "CheckoutCashier1");
    EXPECT_TRUE(yard.AvailableCashiers.empty());
    // The first desk works without being bought: it is in service while its upgrade stays at level
    // 0.
    EXPECT_EQ(stage.Get<Upgrades::UpgradeState>().Find("CheckoutCashier1")->CurrentLevel().Value(), 0);
}

TEST(StageLoadersTest, SavedDesksAreBackInServiceAtTheirLevelAndUnknownOnesAreSkipped) {
    RulesTestStage stage({}, SaveWith(R"({ "Upgrades": [ { "Name": "CheckoutCashier1", "Level": 3 },
                                                          { "Name": "CheckoutCashier9", "Level": 1 } ] })"));
    auto& yard = stage.Get<Junkyard::JunkyardState>();
    // The unknown upgrade neither adds a desk nor stops the known one from loading.
    ASSERT_EQ(yard.Cashiers.Count(), 1);
    EXPECT_EQ(yard.Cashiers.At(0)->Name, "CheckoutCashier1");
    EXPECT_EQ(stage.Get<Upgrades::UpgradeState>().Find("CheckoutCashier1")->CurrentLevel().Value(), 3);
    EXPECT_TRUE(stage.Logged("no checkout cashier upgrade for saved upgrade CheckoutCashier9"));
}

TEST(StageInventoryWritersTest, WhatTheLoadersReadIsWhatTheWritersWrite) {
    const std::string record = R"({ "Upgrades": [ { "Name": "YardCapacity", "Level": 1 },
                                                  { "Name": "CheckoutCashier1", "Level": 2 } ],
                                    "JunkVehicles": [ )" +
                               Vehicle(11, 3, "Pickup") + ", " + Vehicle(12, 1, "Roadster", 1) +
                               R"( ], "JunkPickupQueue": [ )" + Vehicle(21, 0, "Hatchback") + " ] }";
    RulesTestStage stage({}, SaveWith(record));
    auto& yard = stage.Get<Junkyard::JunkyardState>();
    auto& marketplace = stage.Get<Marketplace::MarketplaceState>();
    auto& upgrades = stage.Get<Upgrades::UpgradeState>();

    Save::StageSD written;
    // All three writers fill the same record, so none may clear or repeat what an earlier one
    // wrote; the list sizes checked below would show it.
    Save::UpgradeRecordWriter(upgrades).Write(written);
    auto& jobs = stage.Get<Jobs::JobsState>();
    Save::YardRecordWriter(yard, jobs, marketplace).Write(written);
    Save::PickupQueueRecordWriter(jobs, marketplace).Write(written);

    ASSERT_EQ(written.Upgrades.size(), 2u);
    EXPECT_EQ(written.Upgrades[0].Name, "YardCapacity");
    EXPECT_EQ(written.Upgrades[0].Level, 1);
    EXPECT_EQ(written.Upgrades[1].Name, "CheckoutCashier1");
    EXPECT_EQ(written.Upgrades[1].Level, 2);
    ASSERT_EQ(written.JunkVehicles.size(), 2u);
    EXPECT_EQ(written.JunkVehicles[0].Id, 11);
    EXPECT_EQ(written.JunkVehicles[0].YardId, 3);
    // Category 1 in the JSON was loaded as a barn find and has to be written as one again.
    EXPECT_EQ(written.JunkVehicles[1].Category, Save::JunkVehicleCategory::BarnFind);
    ASSERT_EQ(written.JunkVehicles[0].Parts.size(), 1u);
    EXPECT_EQ(written.JunkVehicles[0].Parts[0].Name, "Hood");
    ASSERT_EQ(written.JunkPickupQueue.size(), 1u);
    EXPECT_EQ(written.JunkPickupQueue[0].Id, 21);
    EXPECT_EQ(written.JunkPickupQueue[0].Name, "Hatchback");
}

} // namespace
} // namespace App::Tests
