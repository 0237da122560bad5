// The player's roads through the stage's real rules, each followed by a save and a second run of the
// stage from that file: what the first run built is what the second finds.

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "tests/game/rules/jobs/YardTestStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::Tests {
namespace {

using AppData::Entities::BarnFindType;
using AppData::Entities::IJob;
using AppData::Upgrades::EntityUpgrade;

// Throws with the missing name instead of returning null, so a misspelt upgrade ends the test with
// a readable message.
EntityUpgrade& Upgrade(RulesTestStage& stage, const char* name) {
    EntityUpgrade* upgrade = stage.Get<Upgrades::UpgradeState>().Find(name);
    if (upgrade == nullptr) {
        throw std::out_of_range(name);
    }
    return *upgrade;
}

// Scans the yard's spots for the vehicle and returns null if none holds it. Callers that
// dereference the result directly rely on the vehicle being parked.
YardSpotComponent* SpotHolding(Junkyard::JunkyardState& yard, std::int64_t vehicleId) {
    for (YardSpotComponent* spot : yard.YardSpots) {
        if (spot->JunkVehicleId() == vehicleId) {
            return spot;
        }
    }
    return nullptr;
}

TEST(SavedRoadsTest, AnUpgradeBoughtThroughItsOperationIsPaidKeptAndOpensItsSpots) {
    std::string saved;
    float moneyAfter = 0.0f;
    int openSpots = 0;
    float progress = 0.0f;
    {
        // The first run lives in its own block and is gone before the second starts. Only plain
        // values and the file text leave the block, so nothing in the second run can lean on
        // objects of the first.
        RulesTestStage stage;
        auto& money = stage.Get<StageState>().Money;
        auto& yard = stage.Get<Junkyard::JunkyardState>();
        auto& registry = stage.Get<Upgrades::UpgradeState>();
        EntityUpgrade& capacity = Upgrade(stage, "YardCapacity");
        // Price and open spots are read before the purchase, as the baseline for the checks after
        // it.
        const float price = capacity.UpgradeCost();
        const int spotsBefore = yard.YardAvailableSpots.Count();
        int announced = 0;
        // The subscription is kept in a variable so that it lasts through both purchases. It is
        // declared after the counter it refers to and is therefore destroyed before it.
        auto watch = registry.UpgradePurchased.Subscribe([&announced](EntityUpgrade*) { ++announced; });

        ASSERT_TRUE(capacity.Upgrade());
        EXPECT_EQ(capacity.CurrentLevel().Value(), 1);
        // A new stage starts with 35000 money, and the purchase takes exactly the price asked
        // beforehand.
        EXPECT_FLOAT_EQ(money.Value(), 35000.0f - price);
        EXPECT_GT(yard.YardAvailableSpots.Count(), spotsBefore);
        EXPECT_EQ(announced, 1);
        EXPECT_GT(registry.StageProgressRx.Value(), 0.0f);

        // Short of money the purchase is refused and nothing changes.
        money.Set(1.0f);
        EXPECT_FALSE(capacity.Upgrade());
        EXPECT_EQ(capacity.CurrentLevel().Value(), 1);
        EXPECT_FLOAT_EQ(money.Value(), 1.0f);
        EXPECT_EQ(announced, 1);

        // Taken after the refused purchase, so the second run must start with 1 money and not with
        // what was left after the first purchase.
        moneyAfter = money.Value();
        openSpots = yard.YardAvailableSpots.Count();
        progress = registry.StageProgressRx.Value();
        saved = stage.SaveAndRead();
    }
    RulesTestStage second({}, saved);
    EXPECT_EQ(Upgrade(second, "YardCapacity").CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(second.Get<StageState>().Money.Value(), moneyAfter);
    EXPECT_EQ(second.Get<Junkyard::JunkyardState>().YardAvailableSpots.Count(), openSpots);
    // The progress is updated explicitly before it is compared, so this checks that the restored
    // levels lead to the same value, not what the value is right after loading.
    second.Get<Upgrades::UpgradeState>().UpdateStageProgress();
    EXPECT_FLOAT_EQ(second.Get<Upgrades::UpgradeState>().StageProgressRx.Value(), progress);
}

// Takes a vehicle along the road in three steps that must run in this order: buying puts it up for
// pickup, fetching brings it to an unloading area on a tow truck, and unloading moves it into a
// yard spot. A test may stop partway to save in the middle.
class BoughtVehicleRoad : public ::testing::Test {
protected:
    // Lists the offers and buys the first; the bought vehicle.
    std::shared_ptr<AppData::Entities::JunkVehicle> Buy() {
        // The offers are refreshed on each call, so a second purchase picks from a new list. An
        // empty list gives null, as does a refused purchase.
        stage.Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
        auto& offers = stage.Get<Marketplace::MarketplaceState>().JunkBuyList;
        if (offers.Empty()) {
            return nullptr;
        }
        return stage.Send(Marketplace::Commands::BuyJunkVehicleCommand(offers.At(0)));
    }

    // A tow truck of the fleet fetches the first pickup to an unloading area.
    void Fetch() {
        auto& upgrade = *stage.Get<Upgrades::UpgradeState>().Find("TowTruck1");
        // Kept in the fixture rather than in this method, because the truck has to stay alive with
        // its job while the forklift unloads it.
        truck = stage.Get<AppData::Entities::TowTruck::Factory>().Create(upgrade);
        auto job = stage.Send(Jobs::Commands::TakeTowTruckJobCommand(*truck));
        // A failed assertion here leaves only this method, not the test that called it; the test
        // then goes on and fails at its own checks.
        ASSERT_NE(job, nullptr);
        truck->Job = job;
        const auto& tasks = job->Tasks();
        // The casts are unchecked and rely on the fixed order of the job's tasks: drive, pick up,
        // drive, wait. If that order changes, these lines must change with it.
        static_cast<AppData::Entities::NavigateTask&>(*tasks[0]).Complete();
        static_cast<AppData::Entities::PickupJunkVehicleTask&>(*tasks[1]).Complete();
        static_cast<AppData::Entities::NavigateTask&>(*tasks[2]).Complete();
        // The last task is only started, not completed: the truck stands waiting with its load,
        // which is the state the forklift's job needs.
        static_cast<AppData::Entities::WaitAtUnloadingAreaTask&>(*tasks[3]).StartWaiting();
    }

    // A forklift takes the unloading job and carries out `tasks` of its four tasks.
    std::shared_ptr<IJob> Unload(int tasks) {
        std::shared_ptr<IJob> job =
            stage.Send(Jobs::Commands::TakeForkliftJobCommand("Forklift Move Junk Vehicle Into Yard Job"));
        // Completes whichever task is at the front each time, and stops early if no job was given
        // or it ended sooner than asked.
        for (int i = 0; i < tasks && job != nullptr; ++i) {
            job =
                stage.Send(Jobs::Commands::ForkLiftTaskCompletedCommand(job, job->Tasks().front(), forklift));
        }
        return job;
    }

    YardTestStage yardStage;
    // Refers into the member above, so the two must stay in this order.
    RulesTestStage& stage = yardStage.Stage;
    RecordingForklift forklift;
    // Declared last and so destroyed first, before the stage whose upgrade and factory it was made
    // from.
    std::unique_ptr<AppData::Entities::TowTruck> truck;
};

TEST_F(BoughtVehicleRoad, ABoughtVehicleEndsInTheYardPaidOnceAndStaysThereAfterARestart) {
    auto& money = stage.Get<StageState>().Money;
    auto& yard = stage.Get<Junkyard::JunkyardState>();
    const float before = money.Value();
    auto vehicle = Buy();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_FLOAT_EQ(money.Value(), before - vehicle->Cost);
    // A second tap on the same offer buys nothing.
    EXPECT_EQ(stage.Send(Marketplace::Commands::BuyJunkVehicleCommand(vehicle)), nullptr);

    Fetch();
    EXPECT_EQ(Unload(4), nullptr);
    YardSpotComponent* spot = SpotHolding(yard, vehicle->Id());
    ASSERT_NE(spot, nullptr);
    // The same amount as right after the purchase: fetching and unloading cost nothing more.
    EXPECT_FLOAT_EQ(money.Value(), before - vehicle->Cost);

    // The first stage stays alive beside the second, so its vehicle and spot can still be read for
    // the comparison.
    RulesTestStage second({}, stage.SaveAndRead());
    auto& secondYard = second.Get<Junkyard::JunkyardState>();
    ASSERT_EQ(secondYard.JunkVehiclesInYard.Count(), 1);
    EXPECT_EQ(secondYard.JunkVehiclesInYard.At(0)->Id(), vehicle->Id());
    EXPECT_EQ(SpotHolding(secondYard, vehicle->Id())->Id(), spot->Id());
    // A restored vehicle must also take its spot out of the free ones, or another vehicle could be
    // sent there.
    EXPECT_FALSE(secondYard.YardAvailableSpots.Contains(SpotHolding(secondYard, vehicle->Id())));
    EXPECT_FLOAT_EQ(second.Get<StageState>().Money.Value(), money.Value());
    // The vehicle already stands in the yard; if it were still listed for pickup, it would be
    // fetched a second time.
    EXPECT_TRUE(second.Get<Marketplace::MarketplaceState>().JunkPickupList.Empty());
}

TEST_F(BoughtVehicleRoad, APaidVehicleNotYetInTheYardIsNeverLostAtARestart) {
    auto onForks = Buy();
    ASSERT_NE(onForks, nullptr);
    auto waitingForTruck = Buy();
    ASSERT_NE(waitingForTruck, nullptr);
    // The first is fetched and lifted off its truck onto the forks; the second still waits for a truck.
    Fetch();
    // Two of four tasks leave the vehicle off the truck but not yet in its spot, so it is in
    // neither the pickup list nor the yard.
    auto job = Unload(2);
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(stage.Get<Marketplace::MarketplaceState>().JunkPickedUp.Contains(onForks));
    // Casting to a reference throws if the job is of another kind. The id is copied because the
    // second run has its own spots, which can be matched only by id.
    const std::int64_t reserved =
        dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob&>(*job).YardSpot->Id();

    RulesTestStage second({}, stage.SaveAndRead());
    // The one on the forks stands in the spot its forklift was taking it to.
    auto& yard = second.Get<Junkyard::JunkyardState>();
    // Exactly one: the vehicle from the forks is placed, and the one still waiting for a truck
    // must not be placed along with it.
    ASSERT_EQ(yard.JunkVehiclesInYard.Count(), 1);
    EXPECT_EQ(yard.JunkVehiclesInYard.At(0)->Id(), onForks->Id());
    EXPECT_EQ(SpotHolding(yard, onForks->Id())->Id(), reserved);
    // The other is fetched again.
    auto& pickups = second.Get<Marketplace::MarketplaceState>().JunkPickupList;
    ASSERT_EQ(pickups.Count(), 1);
    EXPECT_EQ(pickups.At(0)->JunkVehicle->Id(), waitingForTruck->Id());
    // The waiting vehicle needs a tow truck job as well as its pickup entry, and only one, or it
    // would be fetched twice.
    EXPECT_EQ(second.Get<Jobs::JobsState>().TowTruckJobs.Count(), 1);
}

TEST(SavedRoadsTest, AnAcceptedBarnFindStandsInTheYardAsABarnFindAfterARestart) {
    std::string saved;
    std::int64_t vehicleId = 0;
    {
        RulesTestStage stage;
        auto& finds = stage.Get<BarnFind::BarnFindState>();
        // The spawner starts with the stage and sends its first truck at once.
        ASSERT_EQ(finds.BarnFinds.Count(), 1);
        const auto offer = finds.BarnFinds.At(0);
        EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);
        // A find still on its way cannot be accepted; the command gives null. It has to become
        // available first, which the next two commands go through in order.
        EXPECT_EQ(stage.Send(BarnFind::Commands::UpdateBarnFindCommand(offer->Id, BarnFindType::Accepted)),
                  nullptr);
        ASSERT_NE(stage.Send(BarnFind::Commands::UpdateBarnFindCommand(offer->Id, BarnFindType::Available)),
                  nullptr);
        ASSERT_NE(stage.Send(BarnFind::Commands::UpdateBarnFindCommand(offer->Id, BarnFindType::Accepted)),
                  nullptr);
        // Accepting twice parks nothing more.
        EXPECT_EQ(stage.Send(BarnFind::Commands::UpdateBarnFindCommand(offer->Id, BarnFindType::Accepted)),
                  nullptr);
        auto& yard = stage.Get<Junkyard::JunkyardState>();
        // Counted after the repeated acceptance, so a second vehicle parked by it would show here.
        ASSERT_EQ(yard.JunkVehiclesInYard.Count(), 1);
        EXPECT_EQ(finds.AcceptedBarnFinds.Value(), 1);
        vehicleId = yard.JunkVehiclesInYard.At(0)->Id();
        saved = stage.SaveAndRead();
    }
    RulesTestStage second({}, saved);
    auto& yard = second.Get<Junkyard::JunkyardState>();
    ASSERT_EQ(yard.JunkVehiclesInYard.Count(), 1);
    EXPECT_EQ(yard.JunkVehiclesInYard.At(0)->Id(), vehicleId);
    // The vehicle must come back as its own type. An ordinary junk vehicle with the same id would
    // pass the checks above but fail this cast.
    EXPECT_NE(dynamic_cast<AppData::Entities::BarnFindJunkVehicle*>(yard.JunkVehiclesInYard.At(0).get()),
              nullptr);
    EXPECT_NE(SpotHolding(yard, vehicleId), nullptr);
}

} // namespace
} // namespace App::Tests
