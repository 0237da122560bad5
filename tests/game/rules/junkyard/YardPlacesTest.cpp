/*
 * Checks how the yard hands out its places and takes them back: yard spots, unloading areas and
 * parking spots, then what is put into them, vehicles and scrap cubes. A place is free while it is
 * on its free list; a take command removes it from there and a free command puts it back, so a
 * place must never be listed twice. Dropping a vehicle builds on this, since the target spot has
 * to be free or reserved for that very drop. Refusals are checked three ways: by the reply, by the
 * warning and by the state staying as it was.
 */
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/UnloadingArea.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/junkyard/CreateScrapHandler.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/FreeParkingHandler.h"
#include "game/rules/junkyard/FreeUnloadingAreaHandler.h"
#include "game/rules/junkyard/FreeYardSpotHandler.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/rules/junkyard/TakeParkingSpotHandler.h"
#include "game/rules/junkyard/TakeUnloadingAreaHandler.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "tests/game/rules/jobs/YardTestStage.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using namespace Junkyard::Commands;
using engine::io::LogChannel;

// The test framework builds a new fixture for each test, so places taken in one test are free
// again in the next.
class YardPlacesTest : public ::testing::Test {
protected:
    bool Warned(std::string_view text) { return stage.Stage.Logs().Contains(LogChannel::Warning, text); }

    // Declared before the yard reference, which points into it.
    YardTestStage stage;
    Junkyard::JunkyardState& yard = stage.Yard();
};

TEST_F(YardPlacesTest, TheStateHoldsEverySceneSpotAndTheOpenOnesAsFree) {
    // These counts come from the test scene and change with its layout.
    EXPECT_EQ(yard.YardSpots.Count(), 6);
    EXPECT_EQ(yard.UnloadingAreas.Count(), 2);
    EXPECT_EQ(yard.AvailableUnloadingAreas.Count(), 2);
    // Guards the order check below, which would pass without comparing anything if the list were
    // empty.
    ASSERT_GT(yard.YardAvailableSpots.Count(), 0);
    // Free spots keep scene order.
    for (int i = 1; i < yard.YardAvailableSpots.Count(); ++i)
        EXPECT_LT(yard.YardAvailableSpots[i - 1]->Id(), yard.YardAvailableSpots[i]->Id());
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 0);
    // Nothing is taken yet, so the free lists hold all the parking there is. With shared parking
    // the parts-shop spots add nothing of their own to the maximum.
    EXPECT_EQ(yard.CountMaxParkingSpots.Value(),
              yard.FreeParkingSpots.Count() +
                  (yard.SharedParking() ? 0 : yard.PartsShopFreeParkingSpots.Count()));
}

TEST_F(YardPlacesTest, AFreedYardSpotGoesToTheEndOfTheFreeList) {
    const int free = yard.YardAvailableSpots.Count();
    // With a single free spot the freed one would be next in line again, and the check for a
    // different spot could not hold.
    ASSERT_GE(free, 2);
    YardSpotComponent* first = stage.Send(TakeYardSpotCommand{});
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(yard.YardAvailableSpots.Contains(first));

    EXPECT_TRUE(stage.Send(FreeYardSpotCommand(*first)));
    // With two spots A and B: taking A leaves B, freeing A gives B, A, so A sits at index 1 and
    // the next take returns B.
    EXPECT_EQ(yard.YardAvailableSpots[free - 1], first);
    EXPECT_NE(stage.Send(TakeYardSpotCommand{}), first);

    // The take in between returned another spot, so this one is still free. Freeing it again must
    // not list it a second time, or two vehicles could be given the same spot.
    EXPECT_FALSE(stage.Send(FreeYardSpotCommand(*first)));
    EXPECT_TRUE(Warned("yard spots already available; id=" + std::to_string(first->Id())));
}

TEST_F(YardPlacesTest, NoYardSpotIsHandedOutTwice) {
    // Read before the loop, because each take shortens the list.
    const int free = yard.YardAvailableSpots.Count();
    std::vector<YardSpotComponent*> taken;
    for (int i = 0; i < free; ++i)
        taken.push_back(stage.Send(TakeYardSpotCommand{}));
    // A set drops duplicates, so equal sizes mean that no spot was returned twice.
    EXPECT_EQ(std::set<YardSpotComponent*>(taken.begin(), taken.end()).size(),
              static_cast<std::size_t>(free));
    EXPECT_EQ(stage.Send(TakeYardSpotCommand{}), nullptr);
    EXPECT_TRUE(Warned("no available yard spots"));
}

TEST_F(YardPlacesTest, UnloadingAreasAreReservedAndFreedOnceEach) {
    auto first = stage.Send(TakeUnloadingAreaCommand{});
    auto second = stage.Send(TakeUnloadingAreaCommand{});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(stage.Send(TakeUnloadingAreaCommand{}), nullptr);
    EXPECT_TRUE(Warned("TakeUnloadingAreaHandler: No unloading area available to take"));

    EXPECT_TRUE(stage.Send(FreeUnloadingAreaCommand(first->Id)));
    // Both areas were taken, so the freed one is the only entry.
    EXPECT_EQ(yard.AvailableUnloadingAreas[0], first);

    // An area is freed by its id, which can fail in two ways: the area is already free, or no area
    // has that id.
    struct Case {
        std::int64_t Id;
        std::string Warning;
    } const cases[] = {
        {first->Id,
         "FreeUnloadingAreaHandler: Unloading area " + std::to_string(first->Id) + " already available"},
        {99, "FreeUnloadingAreaHandler: Unloading area 99 not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Warning);
        EXPECT_FALSE(stage.Send(FreeUnloadingAreaCommand(c.Id)));
        EXPECT_TRUE(Warned(c.Warning));
    }
    // Neither refusal added an entry; only the first area is free.
    EXPECT_EQ(yard.AvailableUnloadingAreas.Count(), 1);
}

TEST_F(YardPlacesTest, AParkingSpotIsTakenOnlyWhileFreeAndFreedOnlyWhileTaken) {
    ASSERT_FALSE(yard.FreeParkingSpots.Empty());
    auto spot = yard.FreeParkingSpots[0];
    // The maximum counts taken and free spots together, so taking one must not lower it.
    const int max = yard.CountMaxParkingSpots.Value();
    // Both refusals end with the same description of the spot, so it is built once.
    const std::string suffix = "type=Core id=" + std::to_string(spot->Id);

    EXPECT_TRUE(stage.Send(TakeParkingSpotCommand(spot)));
    EXPECT_FALSE(yard.FreeParkingSpots.Contains(spot));
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 1);
    EXPECT_EQ(yard.CountMaxParkingSpots.Value(), max);

    // The count of taken spots must stay at 1 here; counting the spot again would leave 1 behind
    // after it is freed.
    EXPECT_FALSE(stage.Send(TakeParkingSpotCommand(spot)));
    EXPECT_TRUE(Warned("parking spot is not free; " + suffix));
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 1);

    EXPECT_TRUE(stage.Send(FreeParkingCommand(spot)));
    // Like a yard spot, a freed parking spot goes to the end of its list.
    EXPECT_EQ(yard.FreeParkingSpots[yard.FreeParkingSpots.Count() - 1], spot);
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 0);

    EXPECT_FALSE(stage.Send(FreeParkingCommand(spot)));
    EXPECT_TRUE(Warned("parking spot is already free; " + suffix));
}

TEST_F(YardPlacesTest, PartsShopParkingCountsAtOnce) {
    if (yard.PartsShopFreeParkingSpots.Empty())
        GTEST_SKIP() << "the fixture opens no parts-shop parking";
    // These spots have a free list of their own but share the counter of taken spots with the
    // others, in both directions.
    auto spot = yard.PartsShopFreeParkingSpots[0];
    EXPECT_TRUE(stage.Send(TakeParkingSpotCommand(spot)));
    EXPECT_FALSE(yard.PartsShopFreeParkingSpots.Contains(spot));
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 1);
    EXPECT_TRUE(stage.Send(FreeParkingCommand(spot)));
    EXPECT_EQ(yard.CountTakenParkingSpots.Value(), 0);
}

// Adds nothing to the fixture. The class name becomes the suite name, which groups the drop tests.
class DropVehicleInYardTest : public YardPlacesTest {};

TEST_F(DropVehicleInYardTest, ABarnFindParksInAFreeSpotAndIsHighlighted) {
    auto vehicle = stage.Vehicle<AppData::Entities::BarnFindJunkVehicle>(41);
    ASSERT_NE(vehicle, nullptr);
    std::vector<World::HighlightEntity> highlights;
    // Subscribed before the drop so that its message is caught. The callback writes to highlights
    // by reference, so the vector is declared first and outlives the subscription.
    auto subscription = stage.Stage.Bus.Receive<World::HighlightEntity>().Subscribe(
        [&](const World::HighlightEntity& message) { highlights.push_back(message); });
    // Only looked up, not taken: the spot is still free, and the drop itself has to remove it from
    // the free list.
    YardSpotComponent* spot = yard.YardAvailableSpots[0];
    auto& accepted = stage.Get<BarnFind::BarnFindState>().AcceptedBarnFinds;
    const int acceptedBefore = accepted.Value();

    EXPECT_TRUE(stage.Send(DropVehicleInYardCommand(*spot, vehicle)));

    // Vehicle and spot refer to each other, the spot by holding the vehicle and the vehicle by the
    // spot's id.
    EXPECT_EQ(spot->Data.JunkVehicle, vehicle);
    EXPECT_EQ(vehicle->YardId, spot->Id());
    EXPECT_FALSE(yard.YardAvailableSpots.Contains(spot));
    EXPECT_TRUE(yard.JunkVehiclesInYard.Contains(vehicle));
    EXPECT_EQ(accepted.Value(), acceptedBefore + 1);
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_EQ(highlights[0].Id, 41);
    EXPECT_TRUE(highlights[0].Highlight);
}

TEST_F(DropVehicleInYardTest, ADeliveredVehicleStopsWaitingForASpot) {
    auto vehicle = stage.Vehicle(42);
    auto& marketplace = stage.Get<Marketplace::MarketplaceState>();
    // Stands in for the tow truck trip, after which a vehicle is listed here until it is parked.
    marketplace.JunkPickedUp.Add(vehicle);
    YardSpotComponent* spot = stage.Send(TakeYardSpotCommand{});

    // The spot is no longer free, so the drop has to name it as its reservation in the last
    // argument.
    EXPECT_TRUE(stage.Send(DropVehicleInYardCommand(*spot, vehicle, spot)));
    EXPECT_FALSE(marketplace.JunkPickedUp.Contains(vehicle));
    // An ordinary vehicle is parked the same way but does not count as an accepted barn find.
    EXPECT_EQ(stage.Get<BarnFind::BarnFindState>().AcceptedBarnFinds.Value(), 0);
}

// A spot takes one vehicle, and a reserved spot only the vehicle it was reserved for.
TEST_F(DropVehicleInYardTest, OnlyAnEmptySpotThatIsFreeOrReservedForTheDropTakesAVehicle) {
    auto parked = stage.Vehicle(43);
    auto other = stage.Vehicle(44);
    YardSpotComponent* occupied = yard.YardAvailableSpots[0];
    ASSERT_TRUE(stage.Send(DropVehicleInYardCommand(*occupied, parked)));
    // Parking the first vehicle took its spot off the free list, so this is a different, empty
    // one.
    YardSpotComponent* reserved = stage.Send(TakeYardSpotCommand{});
    ASSERT_NE(reserved, nullptr);
    const std::string otherId = std::to_string(other->Id());
    const std::int64_t otherYardId = other->YardId;

    // ReservedFor is the spot the drop claims to have reserved, null for none. The second case
    // shows that such a claim does not help when the spot is occupied.
    struct Case {
        const char* Name;
        YardSpotComponent* Spot;
        const AppData::Entities::IYardSpotView* ReservedFor;
        std::string Warning;
    } const cases[] = {
        {"occupied", occupied, nullptr,
         "cannot drop vehicle " + otherId + " into yard spot " + std::to_string(occupied->Id()) +
             "; it holds vehicle 43"},
        {"occupied, though named as reserved", occupied, occupied, "; it holds vehicle 43"},
        {"reserved by another job", reserved, nullptr,
         "cannot drop vehicle " + otherId + " into yard spot " + std::to_string(reserved->Id()) +
             "; it is reserved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(stage.Send(DropVehicleInYardCommand(*c.Spot, other, c.ReservedFor)));
        EXPECT_TRUE(Warned(c.Warning));
    }
    EXPECT_EQ(occupied->Data.JunkVehicle, parked);
    EXPECT_EQ(reserved->Data.JunkVehicle, nullptr);
    EXPECT_FALSE(yard.JunkVehiclesInYard.Contains(other));
    // A refused drop must not leave the vehicle pointing at a spot it never reached.
    EXPECT_EQ(other->YardId, otherYardId);

    // The spot is empty and the reservation matches, so the vehicle being parked elsewhere is the
    // only reason left to refuse.
    EXPECT_FALSE(stage.Send(DropVehicleInYardCommand(*reserved, parked, reserved)));
    EXPECT_TRUE(Warned("; it is in the yard already"));
    EXPECT_EQ(yard.JunkVehiclesInYard.Count(), 1);

    // The reserved spot is still usable by its own drop: the refusals neither filled it nor used
    // up the reservation.
    EXPECT_TRUE(stage.Send(DropVehicleInYardCommand(*reserved, other, reserved)));
}

TEST_F(YardPlacesTest, TheRecountAddsTheUnreservedPartsOfEveryYardVehicle) {
    auto full = stage.Vehicle(51, 1000.0f, 3);
    auto empty = stage.Vehicle(52, 1000.0f, 0);
    // Added to the list directly rather than dropped, so the total below comes from the recount
    // alone: 3 parts + 0 parts = 3.
    yard.JunkVehiclesInYard.Add(full);
    yard.JunkVehiclesInYard.Add(empty);
    EXPECT_TRUE(stage.Send(YardPartsUpdatedHandler::Command));
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 3);
}

TEST_F(YardPlacesTest, AScrapCubeIsWorthATenthAndIsCollectedAtItsCrusher) {
    auto vehicle = stage.Vehicle(61, 2000.0f, 0);
    const auto& crushers = stage.Get<ServiceArea::ServiceAreaState>().Crushers();
    ASSERT_FALSE(crushers.empty());
    // The last crusher, so that with several in the scene a cube always tied to the first one
    // would be noticed.
    const auto crusher = crushers.back();

    // One command makes the cube, lists it as lying in the crusher and posts the forklift job that
    // collects it.
    auto* cube = static_cast<ScrapCubeComponent*>(stage.Send(AddScrapCommand(vehicle, crusher.get())));

    ASSERT_NE(cube, nullptr);
    ASSERT_NE(cube->Data, nullptr);
    // A vehicle that cost 2000 gives a cube worth 2000 / 10 = 200.
    EXPECT_FLOAT_EQ(cube->Data->ScrapValue, 200.0f);
    EXPECT_EQ(cube->Data->SourceCrusher, crusher.get());
    EXPECT_EQ(yard.ScrapInCrusher.Count(), 1);
    EXPECT_EQ(yard.ScrapInCrusher[0], cube);
    auto& jobs = stage.Jobs().ForkliftJobs;
    ASSERT_EQ(jobs.Count(), 1);
    auto* scrapJob = dynamic_cast<AppData::Entities::ForkLiftScrapJob*>(jobs[0].get());
    ASSERT_NE(scrapJob, nullptr);
    EXPECT_EQ(scrapJob->JobType(), "Forklift Scrap From Crusher Into Scrap Pile Job");
    // Compares addresses: the job must refer to this very cube, not to a copy. The cast brings
    // both sides to the same interface type.
    EXPECT_EQ(&scrapJob->ScrapCube, static_cast<AppData::Entities::IScrapCubeView*>(cube));
    EXPECT_EQ(scrapJob->Crusher, crusher);
}

} // namespace
} // namespace App::Tests
