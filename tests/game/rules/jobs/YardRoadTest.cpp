#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/JobCommands.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/jobs/AddTowTruckJobHandler.h"
#include "game/rules/jobs/CrusherTaskCompletedHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/RemoveJobHandler.h"
#include "game/rules/jobs/TakeCrusherJobHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/junkyard/CreateScrapHandler.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "tests/game/rules/jobs/YardTestStage.h"

#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::Tests {
namespace {

using namespace Jobs::Commands;
using AppData::Entities::ForkLiftTask;
using AppData::Entities::IJob;

constexpr const char* INTO_YARD = "Forklift Move Junk Vehicle Into Yard Job";
constexpr const char* INTO_CRUSHER = "Forklift Move Junk Vehicle Into Crusher Job";
constexpr const char* INTO_PILE = "Forklift Scrap From Crusher Into Scrap Pile Job";

class YardRoadTest : public ::testing::Test {
protected:
    // A bought vehicle fetched by a tow truck that now waits at its unloading area.
    std::shared_ptr<AppData::Entities::TowTruckJob> DeliverToUnloadingArea(std::int64_t vehicleId) {
        stage.Send(AddTowTruckJobCommand(stage.Vehicle(vehicleId, 1500.0f, 1)));
        auto& config = stage.Get<AppData::Configs::ServiceAreaConfig>();
        trucks.push_back(
            stage.Get<AppData::Entities::TowTruck::Factory>().Create(*config.AllTowTruckUpgrades.front()));
        auto job = stage.Send(TakeTowTruckJobCommand(*trucks.back()));
        if (job == nullptr)
            return nullptr;
        trucks.back()->Job = job;
        const auto& tasks = job->Tasks();
        static_cast<AppData::Entities::NavigateTask&>(*tasks[0]).Complete();
        static_cast<AppData::Entities::PickupJunkVehicleTask&>(*tasks[1]).Complete();
        static_cast<AppData::Entities::NavigateTask&>(*tasks[2]).Complete();
        static_cast<AppData::Entities::WaitAtUnloadingAreaTask&>(*tasks[3]).StartWaiting();
        return job;
    }

    // Reports the job's tasks one by one, as the forklift agent does; the reply of the last.
    std::shared_ptr<IJob> CarryOut(std::shared_ptr<IJob> job, int tasks) {
        for (int i = 0; i < tasks && job != nullptr; ++i)
            job = stage.Send(ForkLiftTaskCompletedCommand(job, job->Tasks().front(), forklift));
        return job;
    }

    YardTestStage stage;
    Jobs::JobsState& jobs = stage.Jobs();
    Junkyard::JunkyardState& yard = stage.Yard();
    RecordingForklift forklift;
    std::vector<std::unique_ptr<AppData::Entities::TowTruck>> trucks;
};

TEST_F(YardRoadTest, AVehicleGoesFromThePickupIntoTheYardAndOnAsScrapToThePile) {
    auto& marketplace = stage.Get<Marketplace::MarketplaceState>();
    auto& serviceArea = stage.Get<ServiceArea::ServiceAreaState>();
    const int freeSpots = yard.YardAvailableSpots.Count();

    // Tow truck: taken, area reserved, waiting posts the unloading job.
    auto towJob = DeliverToUnloadingArea(5);
    ASSERT_NE(towJob, nullptr);
    const auto vehicle = towJob->JunkVehicle;
    EXPECT_EQ(yard.AvailableUnloadingAreas.Count(), 1);
    ASSERT_EQ(jobs.ForkliftJobs.Count(), 1);

    // Forklift: the job comes with a reserved spot and the two drop tasks.
    std::shared_ptr<IJob> job = stage.Send(TakeForkliftJobCommand(INTO_YARD));
    ASSERT_NE(job, nullptr);
    auto& unload = dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob&>(*job);
    ASSERT_EQ(job->Tasks().size(), 4u);
    ASSERT_NE(unload.YardSpot, nullptr);
    YardSpotComponent* spot = yard.FindYardSpot(*unload.YardSpot);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(yard.YardAvailableSpots.Count(), freeSpots - 1);
    EXPECT_EQ(static_cast<const ForkLiftTask&>(*job->Tasks()[3]).Destination, spot->WorldPosition());

    // Lifting the vehicle off frees the area and closes the pickup inside the same report.
    job = CarryOut(job, 2);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(forklift.Lifted, std::vector<std::int64_t>{vehicle->Id()});
    EXPECT_EQ(yard.AvailableUnloadingAreas.Count(), 2);
    EXPECT_TRUE(towJob->Completed().Value());
    EXPECT_FALSE(jobs.TakenTowTruckJobs.Contains(towJob));
    EXPECT_TRUE(trucks.front()->IsIdle());
    EXPECT_TRUE(marketplace.JunkPickedUp.Contains(vehicle));

    // The drop parks it and ends the job.
    const float processed = serviceArea.VehiclesProcessed();
    EXPECT_EQ(CarryOut(job, 2), nullptr);
    EXPECT_EQ(spot->Data.JunkVehicle, vehicle);
    EXPECT_TRUE(yard.JunkVehiclesInYard.Contains(vehicle));
    EXPECT_FALSE(marketplace.JunkPickedUp.Contains(vehicle));
    EXPECT_FLOAT_EQ(serviceArea.VehiclesProcessed(), processed + 1.0f);
    EXPECT_TRUE(jobs.TakenForkliftJobs.Empty());

    // Stripped of its last part, it is carried from its spot into a crusher.
    vehicle->RemovePart(*vehicle->AvailableParts().front());
    std::shared_ptr<IJob> scrapVehicle =
        stage.Get<AppData::Entities::ForkLiftScrapVehicleJob::Factory>().Create();
    ASSERT_NE(scrapVehicle, nullptr);
    stage.Send(AddForkliftJobCommand(scrapVehicle));
    ASSERT_EQ(stage.Send(TakeForkliftJobCommand(INTO_CRUSHER)), scrapVehicle);
    const auto crusher = dynamic_cast<AppData::Entities::ForkLiftScrapVehicleJob&>(*scrapVehicle).Crusher;
    EXPECT_EQ(CarryOut(scrapVehicle, 2), scrapVehicle);
    EXPECT_EQ(spot->Data.JunkVehicle, nullptr);
    EXPECT_EQ(yard.YardAvailableSpots[yard.YardAvailableSpots.Count() - 1], spot);
    EXPECT_EQ(CarryOut(scrapVehicle, 2), nullptr);

    // The crusher it was delivered to takes the crush job at once and presses it into a cube, which a
    // forklift carries to the pile.
    EXPECT_TRUE(jobs.CrusherJobs.Empty());
    ASSERT_EQ(jobs.TakenCrusherJobs.Count(), 1);
    EXPECT_EQ(crusher->CurrentJob, jobs.TakenCrusherJobs[0]);
    // The press: the start sound, the ram down and the end sound, the ram back up.
    stage.Stage.RunSeconds(crusher->CrusherSeconds + crusher->CrusherRetractSeconds + 5.0f);
    EXPECT_EQ(crusher->CurrentJob, nullptr);
    EXPECT_TRUE(jobs.TakenCrusherJobs.Empty());
    ASSERT_EQ(yard.ScrapInCrusher.Count(), 1);
    auto* cube = static_cast<ScrapCubeComponent*>(yard.ScrapInCrusher[0]);
    EXPECT_FLOAT_EQ(cube->Data->ScrapValue, vehicle->Cost / 10.0f);

    std::shared_ptr<IJob> scrap = stage.Send(TakeForkliftJobCommand(INTO_PILE));
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(CarryOut(scrap, 4), nullptr);
    EXPECT_EQ(forklift.Lifted.back(), cube->Id());
    EXPECT_TRUE(yard.ScrapInCrusher.Empty());
    ASSERT_EQ(yard.ScrapCubesInPickupPile.Count(), 1);
    EXPECT_EQ(yard.ScrapCubesInPickupPile[0], cube);
    EXPECT_TRUE(jobs.TakenForkliftJobs.Empty());
}

// Without a spot the vehicle would end its trip on the forks, lost to the yard and the save.
TEST_F(YardRoadTest, AnUnloadingJobIsNotHandedOutWithoutAYardSpot) {
    ASSERT_NE(DeliverToUnloadingArea(6), nullptr);
    while (stage.Send(Junkyard::Commands::TakeYardSpotCommand{}) != nullptr) {
    }
    EXPECT_EQ(stage.Send(TakeForkliftJobCommand(INTO_YARD)), nullptr);
    EXPECT_TRUE(stage.Stage.Logs().Contains(engine::io::LogChannel::Warning,
                                            "No yard spot available to take ForkLiftJunkVehicleJob"));
    ASSERT_EQ(jobs.ForkliftJobs.Count(), 1);
    EXPECT_EQ(jobs.ForkliftJobs[0]->Tasks().size(), 2u);
    EXPECT_TRUE(jobs.TakenForkliftJobs.Empty());
}

} // namespace
} // namespace App::Tests
