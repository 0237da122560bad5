/*
 * Checks how a customer claims a parking spot and returns it. GetFreeParkingSpot draws an index
 * among the free spots, claims the spot through the rules' command and remembers it;
 * FreeParkingSpot or EndVisit puts it back. The tests compare the spot held by the activity with
 * the shared collections in JunkyardState, after fixing the number of free spots and queuing the
 * index to be drawn. The parts shop variant follows the same path over its own car park.
 */
#include "game/world/customers/CustomerParkingAI.h"

#include "game/composition/GameConfigInstaller.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/TakeParkingSpotHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/world/customers/CustomerParkingPartsShopAI.h"
#include "tests/game/world/customers/CustomerActivityTestStage.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::Tests {
namespace {

using AppData::Entities::ParkingSpot;
using AppData::Entities::ParkingSpotType;
using engine::io::LogChannel;

class CustomerParkingAITest : public ::testing::Test {
protected:
    CustomerParkingAITest()
        : stage(true) {}

    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }
    // Exactly `count` free spots in the common car park: the others taken by the rules' command, or
    // new spots opened.
    void LeaveFreeCoreSpots(int count) {
        auto& free = Yard().FreeParkingSpots;
        while (free.Count() > count) {
            // Spots are taken from the back, so those at the front keep their indexes. The loop
            // ends only because the command removes the spot from this collection.
            stage.Send(Junkyard::Commands::TakeParkingSpotCommand(free[free.Count() - 1]));
        }
        while (free.Count() < count) {
            // The count doubles as an offset that keeps new spots apart: with none free the first
            // one is at x = 20 and the next at 21.
            std::shared_ptr<ParkingSpot> spot = stage.Get<ParkingSpot::Factory>().Create(
                ParkingSpotType::Core, 1, glm::vec3(20.0f + static_cast<float>(free.Count()), 0.0f, 20.0f));
            free.Add(spot);
        }
    }
    // The parts shop's car park with exactly these new spots free.
    std::shared_ptr<ParkingSpot> OnePartsShopSpot() {
        auto spot = stage.Get<ParkingSpot::Factory>().Create(ParkingSpotType::PartsShop, 1,
                                                             glm::vec3(30.0f, 0.0f, 30.0f));
        std::shared_ptr<ParkingSpot> shared = std::move(spot);
        // Emptied first, so that index 0 can only mean the new spot and taking it leaves the car
        // park full.
        Yard().PartsShopFreeParkingSpots.Clear();
        Yard().PartsShopFreeParkingSpots.Add(shared);
        return shared;
    }

    CustomerActivityTestStage stage;
};

TEST_F(CustomerParkingAITest, TakesARandomFreeSpotOnceAndGivesItBackOnce) {
    LeaveFreeCoreSpots(2);
    auto customer = stage.MakeCustomer();
    auto& parking = stage.Add<CustomerParkingAI, CustomerParkingAI>(customer);
    EXPECT_TRUE(parking.IsParkingAvailable());
    // Read before the claim, since taking the spot removes it from the collection and leaves no
    // index 1.
    auto expected = Yard().FreeParkingSpots[1];

    stage.Draws.PushWhole(1);
    auto spot = parking.GetFreeParkingSpot();
    EXPECT_EQ(spot, expected);
    EXPECT_FALSE(Yard().FreeParkingSpots.Contains(spot)) << "claimed through the rules' command";
    EXPECT_EQ(Yard().FreeParkingSpots.Count(), 1);

    // Asked again while holding one: the same spot, nothing drawn or sent.
    EXPECT_EQ(parking.GetFreeParkingSpot(), spot);
    EXPECT_EQ(stage.Logged(
                  LogChannel::Warning,
                  "CustomerParkingAI: TakeParking failed.  already taken parking spot. using existing one."),
              1);
    EXPECT_EQ(Yard().FreeParkingSpots.Count(), 1);

    parking.FreeParkingSpot();
    // The second call finds no held spot and stops with its own warning. Had it still sent the
    // command, the rules would have warned that the spot is already free, which the count of 0
    // below rules out.
    parking.FreeParkingSpot();
    EXPECT_EQ(Yard().FreeParkingSpots.Count(), 2);
    EXPECT_TRUE(Yard().FreeParkingSpots.Contains(spot));
    EXPECT_EQ(
        stage.Logged(LogChannel::Warning, "CustomerParkingAI: FreeParking failed.  parking spot is null"), 1);
    EXPECT_EQ(stage.Logged(LogChannel::Warning, "parking spot is already free"), 0)
        << "one free command only";
    EXPECT_EQ(parking.TakenSpot(), nullptr);
}

TEST_F(CustomerParkingAITest, WithOneFreeSpotItIsTakenAndThenNoneIsLeft) {
    LeaveFreeCoreSpots(1);
    auto only = Yard().FreeParkingSpots[0];
    auto first = stage.MakeCustomer();
    auto second = stage.MakeCustomer();
    auto& parking = stage.Add<CustomerParkingAI, CustomerParkingAI>(first);
    auto& late = stage.Add<CustomerParkingAI, CustomerParkingAI>(second);

    stage.Draws.PushWhole(0);
    EXPECT_EQ(parking.GetFreeParkingSpot(), only);
    EXPECT_TRUE(Yard().FreeParkingSpots.Empty());
    EXPECT_FALSE(late.IsParkingAvailable());
    // No draw is queued for the second customer: with nothing free the call logs an error and
    // returns null before it needs an index.
    EXPECT_EQ(late.GetFreeParkingSpot(), nullptr);
    EXPECT_EQ(stage.Logged(LogChannel::Error,
                           "CustomerParkingAI: GetRandomParkingSpot failed. no free parking spots"),
              1);
    EXPECT_EQ(late.TakenSpot(), nullptr);
}

TEST_F(CustomerParkingAITest, EndVisitFreesASpotStillHeld) {
    LeaveFreeCoreSpots(1);
    auto customer = stage.MakeCustomer();
    auto& parking = stage.Add<CustomerParkingAI, CustomerParkingAI>(customer);
    stage.Draws.PushWhole(0);
    auto spot = parking.GetFreeParkingSpot();
    ASSERT_NE(spot, nullptr);

    // The customer never calls FreeParkingSpot here; a spot not returned at the end of the visit
    // would stay lost to later customers.
    parking.EndVisit();
    EXPECT_TRUE(Yard().FreeParkingSpots.Contains(spot));
    EXPECT_EQ(parking.TakenSpot(), nullptr);
    // The next visit starts without a spot and frees nothing.
    stage.ClearLog();
    parking.BeginVisit();
    // Releasing without a spot logs a warning, so silence shows that BeginVisit attempted no
    // release.
    EXPECT_EQ(stage.Logged(LogChannel::Warning, ""), 0);
    EXPECT_EQ(Yard().FreeParkingSpots.Count(), 1);
}

TEST_F(CustomerParkingAITest, ThePartsShopParkingNeedsAPartInStorageAndUsesItsOwnCarPark) {
    auto spot = OnePartsShopSpot();
    auto customer = stage.MakeCustomer();
    // CustomerParkingAI is named as the base because the stage binds its scripted draws to that
    // type; the derived parking then draws from the same queue.
    auto& parking = stage.Add<CustomerParkingPartsShopAI, CustomerParkingAI>(customer);
    auto& storage = stage.Get<PartsShop::PartsShopState>().PartStorage();
    ASSERT_EQ(storage.TotalItems.Value(), 0);
    EXPECT_FALSE(parking.IsParkingAvailable()) << "a free spot, but nothing to sell";
    EXPECT_EQ(&parking.GetParkingSpots(), &Yard().PartsShopFreeParkingSpots);

    Save::VehiclePartSD record;
    record.Id = 500;
    record.Name = "Hood";
    record.Value = 10.0f;
    const auto& blueprints = stage.Get<Blueprint::Stage1::IStageBP>().AllParts();
    ASSERT_TRUE(storage.AddItem(stage.Get<AppData::Entities::VehiclePart::Factory>().CreateStoredPart(
        blueprints.find("Hood")->second, stage.Get<GameConfigInstaller>().Marketplace, record)));
    EXPECT_TRUE(parking.IsParkingAvailable());

    stage.Draws.PushWhole(0);
    EXPECT_EQ(parking.GetFreeParkingSpot(), spot);
    EXPECT_FALSE(Yard().PartsShopFreeParkingSpots.Contains(spot));
    // The part is still in storage, so it is the missing spot that makes this false.
    EXPECT_FALSE(parking.IsParkingAvailable());
    parking.FreeParkingSpot();
    EXPECT_TRUE(Yard().PartsShopFreeParkingSpots.Contains(spot));
    // Its warnings come under its base's name.
    parking.FreeParkingSpot();
    EXPECT_EQ(
        stage.Logged(LogChannel::Warning, "CustomerParkingAI: FreeParking failed.  parking spot is null"), 1);
}

} // namespace
} // namespace App::Tests
