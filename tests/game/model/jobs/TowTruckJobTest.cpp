/*
 * Follows a tow truck job from an unassigned vehicle to completion, and on to the forklift job
 * that unloads the truck. Assigning a truck claims an unloading area, plans two routes and builds
 * four tasks; the tests then complete those tasks by hand, since nothing here moves a truck.
 * Effects are read from the fixture's shared context: spawn messages, freed areas, sent unload
 * jobs and sent pickups. A task list exists only between assignment and completion, so tasks have
 * to be fetched after AssignTowTruck.
 */
#include "tests/game/model/jobs/JobsTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace AppData::Entities::Tests {
namespace {

// Provides one free unloading area with id 1 and records the spawn messages, so a test only adds a
// vehicle and a truck. A test that needs a refusal clears the area list first.
class TowTruckJobTest : public ::testing::Test {
protected:
    TowTruckJobTest() {
        // Route A: truck (0,0,0) to the vehicle (30,0,0) is 30; route B: on to the area (30,0,20) is 20.
        _context.Areas.Free.push_back(
            std::make_shared<UnloadingArea>(glm::vec3(30.0f, 0.0f, 20.0f), glm::vec3(35.0f, 0.0f, 20.0f), 1));
        _bus = _context.Bus.Receive<App::World::SpawnAndParentJunkVehicle>().Subscribe(
            [this](const auto& message) { _spawned.push_back(message); });
    }

    std::shared_ptr<TowTruckJob> Job(std::shared_ptr<JunkVehicle> vehicle) {
        return _context.Get<TowTruckJob::Factory>().Create(std::move(vehicle));
    }
    std::unique_ptr<TowTruck> Truck() {
        return _context.Get<TowTruck::Factory>().Create(_context.Configs.Upgrade("TowTruck1"));
    }
    template <class T>
    std::shared_ptr<T> TaskAt(TowTruckJob& job, std::size_t index) {
        // An index past the end throws from at(), while a task of another type fails the check and
        // reports its index.
        auto task = std::dynamic_pointer_cast<T>(job.Tasks().at(index));
        EXPECT_NE(task, nullptr) << index;
        return task;
    }
    // Runs the truck's side of the job: both drives, the pickup and the start of the wait.
    void DriveAndWait(TowTruckJob& job) {
        TaskAt<NavigateTask>(job, 0)->Complete();
        TaskAt<PickupJunkVehicleTask>(job, 1)->Complete();
        TaskAt<NavigateTask>(job, 2)->Complete();
        // The wait is started but not completed, so the job stays open and keeps its task list,
        // which the forklift tests still read.
        TaskAt<WaitAtUnloadingAreaTask>(job, 3)->StartWaiting();
    }

    JobsTestContext _context;
    std::vector<App::World::SpawnAndParentJunkVehicle> _spawned;

private:
    // Declared last, so it is destroyed before the vector and the context that its callback works
    // with.
    engine::rx::Subscription _bus;
};

TEST_F(TowTruckJobTest, AJobWithoutAVehicleIsDoneAtOnceAndOneWithAVehicleIsOpen) {
    auto empty = Job(nullptr);
    EXPECT_TRUE(empty->Completed().Value());

    auto open = Job(_context.Vehicle(500));
    EXPECT_FALSE(open->Completed().Value());
    // Status has no value at all until a truck takes the job, which is how an untouched job
    // differs from one in progress.
    EXPECT_FALSE(open->Status.HasValue());
    EXPECT_EQ(open->Progress().Value(), 0.0f);
    EXPECT_TRUE(open->Tasks().empty());
    EXPECT_EQ(open->TowTruck, nullptr);
    EXPECT_NE(open->Id, empty->Id);
}

TEST_F(TowTruckJobTest, TakingTheJobPlansBothRoutesAndBuildsTheFourTasks) {
    auto vehicle = _context.Vehicle(500, 1, 1000.0f, glm::vec3(30.0f, 0.0f, 0.0f));
    auto job = Job(vehicle);
    auto truck = Truck();
    // The odometer starts at 100 instead of 0 to show that progress counts from the reading at
    // assignment and not from the truck's whole mileage.
    truck->DistanceTraveled.OnNext(100.0f);

    ASSERT_TRUE(job->AssignTowTruck(*truck));
    EXPECT_EQ(job->TowTruck, truck.get());
    EXPECT_EQ(job->Status.Value(), truck->DisplayName + " took job");
    ASSERT_EQ(job->Tasks().size(), 4u);
    std::vector<std::string> names;
    for (const auto& task : job->Tasks())
        names.push_back(task->ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"Drive to Pickup", "Pickup Junk Vehicle",
                                               "Drive to Unloading Area", "Wait At Unloading Area"}));
    EXPECT_EQ(TaskAt<NavigateTask>(*job, 0)->Route.back(), vehicle->Position);
    EXPECT_EQ(TaskAt<NavigateTask>(*job, 2)->Route.back(), glm::vec3(30.0f, 0.0f, 20.0f));
    // The total is both legs together: 30 to the vehicle plus 20 on to the unloading area.
    EXPECT_FLOAT_EQ(job->TotalJobDistance(), 50.0f);

    // The truck forwards its odometer to the job it holds.
    truck->Job = job;
    // Progress is (odometer - 100) / 50, capped at 1: 125 gives 0.5, 150 gives 1, and 170 would
    // give 1.4 but stays at 1.
    for (const auto& [odometer, progress] : {std::pair{125.0f, 0.5f}, {150.0f, 1.0f}, {170.0f, 1.0f}}) {
        truck->DistanceTraveled.OnNext(odometer);
        EXPECT_FLOAT_EQ(job->Progress().Value(), progress) << odometer;
    }
}

TEST_F(TowTruckJobTest, WithoutAFreeUnloadingAreaTheJobIsNotTaken) {
    // Removes the area added by the fixture. The refused job must be left as it was, with no
    // truck, tasks or status.
    _context.Areas.Free.clear();
    auto job = Job(_context.Vehicle(500));
    auto truck = Truck();
    EXPECT_FALSE(job->AssignTowTruck(*truck));
    EXPECT_EQ(job->TowTruck, nullptr);
    EXPECT_TRUE(job->Tasks().empty());
    EXPECT_FALSE(job->Status.HasValue());
}

TEST_F(TowTruckJobTest, TheTasksTellTheRowTheTruckAndTheBoard) {
    auto vehicle = _context.Vehicle(500);
    auto job = Job(vehicle);
    auto truck = Truck();
    ASSERT_TRUE(job->AssignTowTruck(*truck));

    // The pickup is completed while the first drive is still open; a task reports its own effect
    // without waiting for the ones before it.
    TaskAt<PickupJunkVehicleTask>(*job, 1)->Complete();
    EXPECT_EQ(job->Status.Value(), truck->DisplayName + " picked up vehicle");
    ASSERT_EQ(_spawned.size(), 1u);
    EXPECT_EQ(_spawned[0].ParentId, truck->Id);
    EXPECT_EQ(_spawned[0].JunkVehicle, vehicle);

    // Starting the wait and completing it are separate steps. The start changes the status and
    // sends an unload job that carries this very task; only the completion frees the area.
    auto wait = TaskAt<WaitAtUnloadingAreaTask>(*job, 3);
    wait->StartWaiting();
    EXPECT_EQ(job->Status.Value(), truck->DisplayName + " waiting to unload");
    ASSERT_EQ(_context.UnloadJobs.Sent.size(), 1u);
    EXPECT_EQ(_context.UnloadJobs.Sent[0].Task, wait);
    EXPECT_FALSE(wait->Completed().Value());

    wait->Complete();
    // The freed id is the one the fixture gave its area.
    EXPECT_EQ(_context.Areas.Freed, (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(wait->Completed().Value());
    EXPECT_FALSE(job->Completed().Value()); // the drives are still open
}

TEST_F(TowTruckJobTest, TheJobCompletesOnceWhenAllFourTasksHaveWhateverTheirOrder) {
    const std::vector<std::vector<std::size_t>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}};
    for (const auto& order : orders) {
        // Adds an area for this round's job and empties the recorded pickups, so that the count of
        // one below belongs to this round alone.
        _context.Areas.Free.push_back(std::make_shared<UnloadingArea>(glm::vec3(0.0f), glm::vec3(0.0f), 2));
        _context.Pickups.Sent.clear();
        auto job = Job(_context.Vehicle(600));
        auto truck = Truck();
        ASSERT_TRUE(job->AssignTowTruck(*truck));
        // A copy, because the job empties its own list on completion; the copy also keeps the last
        // task alive while its Complete() runs.
        const auto tasks = job->Tasks();
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Checked before each completion, so a job that closed after three tasks would fail
            // here.
            EXPECT_FALSE(job->Completed().Value());
            const auto& task = tasks[order[i]];
            if (auto navigate = std::dynamic_pointer_cast<NavigateTask>(task))
                navigate->Complete();
            else if (auto pickup = std::dynamic_pointer_cast<PickupJunkVehicleTask>(task))
                pickup->Complete();
            else
                std::dynamic_pointer_cast<WaitAtUnloadingAreaTask>(task)->Complete();
        }
        EXPECT_TRUE(job->Completed().Value());
        EXPECT_TRUE(job->Tasks().empty());
        // One pickup is sent for the finished job, whichever task came last.
        ASSERT_EQ(_context.Pickups.Sent.size(), 1u);
        EXPECT_EQ(_context.Pickups.Sent[0].Job, job);
    }
}

TEST_F(TowTruckJobTest, TheEmptyJobOfAnIdleTruckKeepsAFiniteProgress) {
    auto truck = Truck();
    ASSERT_TRUE(truck->IsIdle());
    // The empty job has no route, and dividing the distance by a length of zero would give
    // infinity or NaN. The check accepts any finite value.
    truck->DistanceTraveled.OnNext(42.0f);
    EXPECT_TRUE(std::isfinite(truck->Job->Progress().Value()));
    EXPECT_TRUE(truck->Job->Completed().Value());
}

TEST(PathDistanceTest, SumsTheStraightLegsInOrder) {
    // Fewer than two points make no leg, so the distance is 0. The three points below make legs of
    // 5 (a 3-4-5 triangle) and 10, together 15.
    EXPECT_EQ(TowTruckJob::PathDistance({}), 0.0f);
    EXPECT_EQ(TowTruckJob::PathDistance({glm::vec3(3.0f, 4.0f, 0.0f)}), 0.0f);
    EXPECT_FLOAT_EQ(TowTruckJob::PathDistance(
                        {glm::vec3(0.0f), glm::vec3(3.0f, 4.0f, 0.0f), glm::vec3(3.0f, 4.0f, 10.0f)}),
                    15.0f);
}

TEST_F(TowTruckJobTest, AWaitingTruckGetsAForkliftJobToItsUnloadingArea) {
    auto vehicle = _context.Vehicle(500);
    auto& onTruck = _context.Marker("VehicleView", glm::vec3(31.0f, 1.0f, 20.0f));
    // The view has to be linked before the forklift job is created, because the pickup task copies
    // its position at that moment.
    vehicle->BehaviorTransform = &onTruck;
    auto job = Job(vehicle);
    auto truck = Truck();
    ASSERT_TRUE(job->AssignTowTruck(*truck));
    DriveAndWait(*job);
    auto wait = TaskAt<WaitAtUnloadingAreaTask>(*job, 3);

    auto unload = _context.Get<ForkLiftJunkVehicleJob::Factory>().Create(wait);
    EXPECT_EQ(unload->JobType(), "Forklift Move Junk Vehicle Into Yard Job");
    EXPECT_EQ(unload->JunkVehicle, vehicle);
    EXPECT_EQ(unload->TowTruckTask, wait);
    EXPECT_EQ(unload->YardSpot, nullptr);
    ASSERT_EQ(unload->Tasks().size(), 2u);
    // Reads the job's task list anew on each call, so the same helper also reaches the two tasks
    // added later.
    auto step = [&](std::size_t i) { return std::dynamic_pointer_cast<ForkLiftTask>(unload->Tasks().at(i)); };
    EXPECT_EQ(step(0)->TaskType, ForkLiftTaskType::DriveToDestination);
    // The drive ends at the area's forklift position, its second point, while the pickup aims at
    // the vehicle's view on the truck.
    EXPECT_EQ(step(0)->Destination, glm::vec3(35.0f, 0.0f, 20.0f));
    EXPECT_EQ(step(1)->TaskType, ForkLiftTaskType::PickupVehicleOffTowTruck);
    EXPECT_EQ(step(1)->Destination, glm::vec3(31.0f, 1.0f, 20.0f));
    // The tasks are numbered on from the job's own id.
    EXPECT_EQ(step(0)->Id, unload->Id() + 1);
    EXPECT_EQ(step(1)->Id, unload->Id() + 2);

    // Destinations are taken when the task is made.
    onTruck.SetPosition(glm::vec3(0.0f));
    EXPECT_EQ(step(1)->Destination, glm::vec3(31.0f, 1.0f, 20.0f));

    TestYardSpot spot(3, glm::vec3(-10.0f, 0.0f, 5.0f));
    // The yard spot is chosen after the job is made, so driving there and dropping the vehicle are
    // appended to the first two tasks, both with the spot as destination.
    unload->AddDropVehicleInYardTask(spot);
    EXPECT_EQ(unload->YardSpot, &spot);
    ASSERT_EQ(unload->Tasks().size(), 4u);
    EXPECT_EQ(step(2)->TaskType, ForkLiftTaskType::DriveToDestination);
    EXPECT_EQ(step(3)->TaskType, ForkLiftTaskType::DropVehicleInYard);
    EXPECT_EQ(step(2)->Destination, spot.WorldPosition());
    EXPECT_EQ(step(3)->Destination, spot.WorldPosition());
}

} // namespace
} // namespace AppData::Entities::Tests
