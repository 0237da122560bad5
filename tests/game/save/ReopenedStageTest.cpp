// A stage saved in the middle of play and opened again from that file, through the stage's real rules,
// saver and loaders: every vehicle the player paid for is back, shown where it stood, the scrap lies on
// the pile, the work left undone is posted again, and the next save writes the same records.

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/JunkVehicleSD.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/junkyard/CreateScrapHandler.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/shared/Consts.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/game/world/crusher/CrusherTestStage.h"

#include "engine/core/Transform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::ForkLiftScrapVehicleJob;
using AppData::Entities::IJob;
using AppData::Entities::JunkVehicle;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Json = nlohmann::ordered_json;

constexpr std::string_view IntoYard = Consts::Jobs::FORKLIFT_MOVE_VEHICLE_FROM_TOW_TRUCK_INTO_YARD_JOB;
constexpr std::string_view ToThePile = Consts::Jobs::FORKLIFT_MOVE_SCRAP_FROM_CRUSHER_INTO_SCRAP_PILE_JOB;
constexpr std::string_view ToTheCrusher = Consts::Jobs::FORKLIFT_MOVE_SCRAP_VEHICLE_INTO_CRUSHER_JOB;

YardSpotComponent* SpotHolding(Junkyard::JunkyardState& yard, std::int64_t vehicleId) {
    for (YardSpotComponent* spot : yard.YardSpots) {
        if (spot->JunkVehicleId() == vehicleId) {
            return spot;
        }
    }
    return nullptr;
}

std::vector<std::int64_t> Ids(const Junkyard::JunkyardState::List<std::shared_ptr<JunkVehicle>>& vehicles) {
    std::vector<std::int64_t> ids;
    for (const auto& vehicle : vehicles) {
        ids.push_back(vehicle->Id());
    }
    return ids;
}

std::vector<float> PileValues(const Junkyard::JunkyardState& yard) {
    std::vector<float> values;
    for (const AppData::Entities::IScrapCubeView* cube : yard.ScrapCubesInPickupPile) {
        values.push_back(cube->Cube().ScrapValue);
    }
    return values;
}

// The stage's record in a written save file.
Json StageRecord(const std::string& file) {
    return Json::parse(file)["SaveVersion_1.0.0"]["Stages"]["Stage1"];
}

// The player's roads through the rules: buying, fetching, unloading, stripping and scrapping.
class PlayedStage {
public:
    explicit PlayedStage(RulesTestStage& stage)
        : _stage(stage) {}

    // Lists the offers and buys the first.
    std::shared_ptr<JunkVehicle> Buy() {
        _stage.Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
        auto& offers = _stage.Get<Marketplace::MarketplaceState>().JunkBuyList;
        return offers.Empty() ? nullptr
                              : _stage.Send(Marketplace::Commands::BuyJunkVehicleCommand(offers.At(0)));
    }

    // A tow truck fetches the oldest pickup to an unloading area and waits there.
    void Fetch() {
        auto& upgrade = *_stage.Get<Upgrades::UpgradeState>().Find("TowTruck1");
        auto& truck =
            _trucks.emplace_back(_stage.Get<AppData::Entities::TowTruck::Factory>().Create(upgrade));
        auto job = _stage.Send(Jobs::Commands::TakeTowTruckJobCommand(*truck));
        ASSERT_NE(job, nullptr);
        truck->Job = job;
        const auto& tasks = job->Tasks();
        static_cast<AppData::Entities::NavigateTask&>(*tasks[0]).Complete();
        static_cast<AppData::Entities::PickupJunkVehicleTask&>(*tasks[1]).Complete();
        static_cast<AppData::Entities::NavigateTask&>(*tasks[2]).Complete();
        static_cast<AppData::Entities::WaitAtUnloadingAreaTask&>(*tasks[3]).StartWaiting();
    }

    // A forklift takes the oldest job of the type and carries out `tasks` of its tasks; the job while
    // it is not done.
    std::shared_ptr<IJob> Work(std::string_view type, int tasks) {
        std::shared_ptr<IJob> job = _stage.Send(Jobs::Commands::TakeForkliftJobCommand(std::string(type)));
        EXPECT_NE(job, nullptr) << type;
        for (int i = 0; i < tasks && job != nullptr; ++i) {
            job = _stage.Send(
                Jobs::Commands::ForkLiftTaskCompletedCommand(job, job->Tasks().front(), Forklift));
        }
        return job;
    }

    // Bought, fetched and dropped into a yard spot.
    std::shared_ptr<JunkVehicle> BuyIntoYard() {
        auto vehicle = Buy();
        Fetch();
        EXPECT_EQ(Work(IntoYard, 4), nullptr);
        return vehicle;
    }

    // Customers take every part: the vehicle leaves the yard's list and waits in its spot for the crusher.
    void Strip(JunkVehicle& vehicle) {
        std::vector<std::shared_ptr<AppData::Entities::VehiclePart>> parts;
        for (const auto& entry : vehicle.Parts) {
            parts.push_back(entry.Value);
        }
        for (const auto& part : parts) {
            ASSERT_NE(_stage.Send(Customers::Commands::TakePartByCustomerCompletedCommand(part)), nullptr);
        }
    }

    // A crusher presses a vehicle of that cost: its cube waits at the crusher for a forklift. The cube's
    // value.
    float CubeAtCrusher(float vehicleCost) {
        Save::JunkVehicleSD record;
        record.Id = 9000 + ++_crushed;
        record.Name = "Pickup";
        record.Cost = vehicleCost;
        auto vehicle = _stage.Get<JunkVehicle::Factory>().Create(&record);
        EXPECT_NE(_stage.Send(Junkyard::Commands::AddScrapCommand(std::move(vehicle))), nullptr);
        return vehicleCost * AppData::Entities::ScrapCube::SCRAP_VALUE_OF_COST;
    }

    RecordingForklift Forklift;

private:
    RulesTestStage& _stage;
    std::vector<std::unique_ptr<AppData::Entities::TowTruck>> _trucks;
    std::int64_t _crushed = 0;
};

TEST(ReopenedStageTest, EveryPaidVehicleTheScrapAndTheWorkLeftAreBackAndSavedAlike) {
    RulesTestStage first;
    // Room for three vehicles.
    ASSERT_TRUE(first.Get<Upgrades::UpgradeState>().Find("YardCapacity")->Upgrade());
    PlayedStage play(first);
    auto inYard = play.BuyIntoYard();
    auto stripped = play.BuyIntoYard();
    ASSERT_NE(inYard, nullptr);
    ASSERT_NE(stripped, nullptr);
    play.Strip(*stripped);
    // Lifted off its truck, on its way to the spot its forklift holds.
    auto onForks = play.Buy();
    ASSERT_NE(onForks, nullptr);
    play.Fetch();
    auto carrying = play.Work(IntoYard, 2);
    ASSERT_NE(carrying, nullptr);
    const std::int64_t reserved =
        dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob&>(*carrying).YardSpot->Id();
    auto waiting = play.Buy();
    ASSERT_NE(waiting, nullptr);
    // One cube carried to the pile, one still at the crusher.
    const float onPile = play.CubeAtCrusher(450.0f);
    EXPECT_EQ(play.Work(ToThePile, 4), nullptr);
    const float atCrusher = play.CubeAtCrusher(1200.0f);

    auto& before = first.Get<Junkyard::JunkyardState>();
    ASSERT_EQ(Ids(before.JunkVehiclesInYard), std::vector<std::int64_t>{inYard->Id()});
    const std::int64_t strippedSpot = SpotHolding(before, stripped->Id())->Id();
    const std::int64_t inYardSpot = SpotHolding(before, inYard->Id())->Id();
    const std::string saved = first.SaveAndRead();
    EXPECT_THAT(StageRecord(saved)["ScrapCubes"].get<std::vector<float>>(), ElementsAre(onPile, atCrusher));

    RulesTestStage second({}, saved);
    auto& yard = second.Get<Junkyard::JunkyardState>();
    // In the yard: the one that stood there and the one that was on the forks, in that order. The
    // stripped one stands in its spot outside the yard's list, as it did.
    EXPECT_THAT(Ids(yard.JunkVehiclesInYard), ElementsAre(inYard->Id(), onForks->Id()));
    const struct {
        std::int64_t Vehicle;
        std::int64_t Spot;
    } placed[] = {{inYard->Id(), inYardSpot}, {onForks->Id(), reserved}, {stripped->Id(), strippedSpot}};
    for (const auto& expected : placed) {
        SCOPED_TRACE(expected.Vehicle);
        YardSpotComponent* spot = SpotHolding(yard, expected.Vehicle);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->Id(), expected.Spot);
        EXPECT_FALSE(yard.YardAvailableSpots.Contains(spot));
        // The vehicle's view stands in the spot.
        const JunkVehicle& vehicle = *spot->Data.JunkVehicle;
        ASSERT_NE(vehicle.BehaviorTransform, nullptr);
        EXPECT_EQ(vehicle.BehaviorTransform->Parent(), &spot->GetTransform());
        EXPECT_EQ(vehicle.BehaviorTransform->LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(static_cast<JunkVehicleBehavior*>(vehicle.JunkVehicleBehavior)->Id(), expected.Vehicle);
        EXPECT_EQ(vehicle.YardId, expected.Spot);
    }
    EXPECT_EQ(yard.AvailablePartsInYard.Value(),
              static_cast<std::int32_t>(inYard->Parts.Count() + onForks->Parts.Count()));
    // The one still waiting for a truck is fetched again.
    auto& pickups = second.Get<Marketplace::MarketplaceState>().JunkPickupList;
    ASSERT_EQ(pickups.Count(), 1);
    EXPECT_EQ(pickups.At(0)->JunkVehicle->Id(), waiting->Id());
    EXPECT_EQ(second.Get<Jobs::JobsState>().TowTruckJobs.Count(), 1);
    // The stripped vehicle's trip to the crusher is posted again, from its spot.
    auto& forkliftJobs = second.Get<Jobs::JobsState>().ForkliftJobs;
    ASSERT_EQ(forkliftJobs.Count(), 1);
    const auto* scrapJob = dynamic_cast<const ForkLiftScrapVehicleJob*>(forkliftJobs.At(0).get());
    ASSERT_NE(scrapJob, nullptr);
    EXPECT_EQ(scrapJob->JunkVehicle->Id(), stripped->Id());
    EXPECT_EQ(scrapJob->YardSpot.Id(), strippedSpot);
    EXPECT_GT(scrapJob->Id(), waiting->Id()) << "new ids continue above the saved ones";
    // Both cubes lie on the pile, waiting for a scrap truck; none waits at the crusher.
    EXPECT_THAT(PileValues(yard), ElementsAre(onPile, atCrusher));
    EXPECT_TRUE(yard.ScrapInCrusher.Empty());
    const auto& pile = second.Get<SceneComponentSettings>().ScrapPileComponent->GetTransform();
    for (AppData::Entities::IScrapCubeView* cube : yard.ScrapCubesInPickupPile) {
        EXPECT_EQ(cube->ViewTransform().Parent(), &pile);
    }

    const std::string again = second.SaveAndRead();
    Json firstRecord = StageRecord(saved);
    Json secondRecord = StageRecord(again);
    for (const char* key : {"JunkVehicles", "JunkPickupQueue", "ScrapCubes", "PartsShopQueue", "Money"}) {
        EXPECT_EQ(secondRecord[key], firstRecord[key]) << key;
    }
    EXPECT_EQ(secondRecord, firstRecord);
}

// A stripped vehicle is saved where it is on its way to scrap: in its spot as a yard vehicle without
// parts, then, once lifted out, as the cube it is about to become (on the forks, in the press), and
// finally as that cube. It is never saved twice, and the cube lies on the pile after a restart.
TEST(ReopenedStageTest, AStrippedVehicleIsSavedOnceAlongItsWayToScrap) {
    CrusherTestStage crushers;
    RulesTestStage& first = crushers.Yard.Stage;
    auto stripped = crushers.StrippedVehicle(31, 2500.0f);
    const float scrap = stripped->Cost * AppData::Entities::ScrapCube::SCRAP_VALUE_OF_COST;
    const std::int64_t spot = SpotHolding(crushers.YardState(), stripped->Id())->Id();

    Json record = StageRecord(first.SaveAndRead());
    ASSERT_EQ(record["JunkVehicles"].size(), 1u);
    EXPECT_EQ(record["JunkVehicles"][0]["Id"], stripped->Id());
    EXPECT_EQ(record["JunkVehicles"][0]["YardId"], spot);
    EXPECT_EQ(record["JunkVehicles"][0]["Parts"], Json::array());
    EXPECT_FALSE(record.contains("ScrapCubes"));

    std::shared_ptr<IJob> job = first.Send(Jobs::Commands::TakeForkliftJobCommand(std::string(ToTheCrusher)));
    ASSERT_NE(job, nullptr);
    const struct {
        const char* Where;
        std::function<void()> Go;
    } phases[] = {
        {"lifted onto the forks",
         [&] {
             for (int i = 0; i < 2; ++i) {
                 job = first.Send(Jobs::Commands::ForkLiftTaskCompletedCommand(job, job->Tasks().front(),
                                                                               crushers.Forklift));
             }
         }},
        {"in the press", [&] { crushers.CarryOut(job); }},
        {"pressed into a cube at the crusher", [&] { crushers.RunUntil(30.0); }},
    };
    std::string saved;
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.Where);
        phase.Go();
        saved = first.SaveAndRead();
        record = StageRecord(saved);
        EXPECT_EQ(record["JunkVehicles"], Json::array());
        EXPECT_THAT(record["ScrapCubes"].get<std::vector<float>>(), ElementsAre(scrap));
    }
    ASSERT_EQ(crushers.YardState().ScrapInCrusher.Count(), 1);

    RulesTestStage second({}, saved);
    EXPECT_THAT(PileValues(second.Get<Junkyard::JunkyardState>()), ElementsAre(scrap));
    EXPECT_TRUE(second.Get<Jobs::JobsState>().ForkliftJobs.Empty());
}

// The forklift agent of the fleet lifts a vehicle off its truck; saved then, the vehicle stands in the
// spot the forklift was taking it to.
TEST(ReopenedStageTest, AVehicleOnAForkliftsForksStandsInTheSpotItWasReservedAfterARestart) {
    CrusherTestStage world;
    RulesTestStage& first = world.Yard.Stage;
    PlayedStage play(first);
    auto& bought = *first.Get<Upgrades::UpgradeState>().Find("Forklift1");
    bought.Update();
    ASSERT_TRUE(bought.Upgrade());
    const auto& forklifts = first.Get<Managers::JunkyardManager>().Forklifts();
    ASSERT_FALSE(forklifts.empty());
    ForkliftBehavior& forklift = *forklifts.front();
    auto vehicle = play.Buy();
    ASSERT_NE(vehicle, nullptr);
    play.Fetch();
    // Shown on the flatbed, as the tow truck's view shows what it carries.
    first.Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
    std::shared_ptr<IJob> job = forklift.GetJob(IntoYard);
    ASSERT_NE(job, nullptr);
    const std::int64_t reserved =
        dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob&>(*job).YardSpot->Id();
    forklift.CompleteTask(); // at the truck
    forklift.CompleteTask(); // lifted off
    ASSERT_NE(vehicle->BehaviorTransform, nullptr);
    ASSERT_NE(forklift.ForksPosition, nullptr);
    EXPECT_EQ(vehicle->BehaviorTransform->Parent(), forklift.ForksPosition)
        << "the vehicle rides on the forks";

    RulesTestStage second({}, first.SaveAndRead());
    auto& yard = second.Get<Junkyard::JunkyardState>();
    EXPECT_THAT(Ids(yard.JunkVehiclesInYard), ElementsAre(vehicle->Id()));
    YardSpotComponent* spot = SpotHolding(yard, vehicle->Id());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->Id(), reserved);
    EXPECT_EQ(yard.JunkVehiclesInYard.At(0)->BehaviorTransform->Parent(), &spot->GetTransform());
    EXPECT_TRUE(second.Get<Marketplace::MarketplaceState>().JunkPickupList.Empty());
}

} // namespace
} // namespace App::Tests
