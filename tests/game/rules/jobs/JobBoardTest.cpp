/*
 * Drives the job board through its commands and checks where each job ends up: waiting, taken or
 * gone. Posting puts a job on a waiting list of JobsState, taking moves it to the matching taken
 * list, and task reports, removal or cancelling take it off again. The tests read those lists
 * directly, next to the reply of the command and the logged line, because a refused command must
 * also leave the lists as they were. Some tests place jobs on a taken list by hand to skip the
 * steps before the one they check.
 */
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/AddCrusherJobHandler.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/jobs/AddTowTruckJobHandler.h"
#include "game/rules/jobs/CancelTowTruckJobHandler.h"
#include "game/rules/jobs/CrusherTaskCompletedHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/RemoveJobHandler.h"
#include "game/rules/jobs/TakeCrusherJobHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/IIdGenerator.h"
#include "tests/game/rules/jobs/YardTestStage.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::Tests {
namespace {

using namespace Jobs::Commands;
using AppData::Entities::ForkLiftTask;
using AppData::Entities::ForkLiftTaskType;
using AppData::Entities::IJob;
using engine::io::LogChannel;

// The job type is a plain string and a take request is matched against it, so these must equal the
// types the game's own jobs carry.
constexpr const char* INTO_YARD = "Forklift Move Junk Vehicle Into Yard Job";
constexpr const char* INTO_CRUSHER = "Forklift Move Junk Vehicle Into Crusher Job";

// Builds a job with no vehicle or place behind it, enough for tests that only look at lists and
// task counts. Task ids derive from the job id: job 90 with two tasks gets 900 and 901. With zero
// tasks the job is listed but has nothing to carry out.
std::shared_ptr<IJob> PlainJob(std::int64_t id, std::string type, int tasks) {
    auto job = std::make_shared<AppData::Entities::JobBase>();
    job->SetId(id);
    job->SetJobType(std::move(type));
    for (int i = 0; i < tasks; ++i)
        job->Tasks().push_back(std::make_shared<ForkLiftTask>(id * 10 + i, glm::vec3(0.0f),
                                                              ForkLiftTaskType::DriveToDestination));
    return job;
}

class JobBoardTest : public ::testing::Test {
protected:
    bool Logged(LogChannel channel, std::string_view text) {
        return stage.Stage.Logs().Contains(channel, text);
    }

    // The caller owns the truck and has to keep it alive while a job is under way, since the job
    // refers to it by raw pointer.
    std::unique_ptr<AppData::Entities::TowTruck> TowTruck() {
        auto& config = stage.Get<AppData::Configs::ServiceAreaConfig>();
        return stage.Get<AppData::Entities::TowTruck::Factory>().Create(*config.AllTowTruckUpgrades.front());
    }
    // Posts a pickup and returns it by reading the last entry of the waiting list, which relies on
    // new pickups being appended.
    std::shared_ptr<AppData::Entities::TowTruckJob> OpenPickup(std::int64_t vehicleId, float cost = 1500.0f) {
        stage.Send(AddTowTruckJobCommand(stage.Vehicle(vehicleId, cost)));
        return jobs.TowTruckJobs[jobs.TowTruckJobs.Count() - 1];
    }

    // Must stay above the reference below: members are initialised in declaration order, and jobs
    // refers to state inside the stage.
    YardTestStage stage;
    Jobs::JobsState& jobs = stage.Jobs();
    RecordingForklift forklift;
};

TEST_F(JobBoardTest, APickupIsListedAndQueuedAndTakenOldestFirst) {
    auto older = OpenPickup(1);
    auto newer = OpenPickup(2);
    EXPECT_EQ(stage.Get<Marketplace::MarketplaceState>().JunkPickupList.Count(), 2);
    auto truck = TowTruck();
    auto second = TowTruck();

    // Both pickups are waiting, so the reply shows which end of the list is served first.
    EXPECT_EQ(stage.Send(TakeTowTruckJobCommand(*truck)), older);
    EXPECT_EQ(older->TowTruck, truck.get());
    EXPECT_EQ(older->Tasks().size(), AppData::Entities::TowTruckJob::TASK_COUNT);
    EXPECT_EQ(jobs.TakenTowTruckJobs.Count(), 1);
    // Taking a pickup also reserves one of the scene's two unloading areas, which leaves one.
    EXPECT_EQ(stage.Yard().AvailableUnloadingAreas.Count(), 1);
    EXPECT_EQ(stage.Send(TakeTowTruckJobCommand(*second)), newer);

    // Both areas are reserved now.
    OpenPickup(3);
    auto third = TowTruck();
    EXPECT_EQ(stage.Send(TakeTowTruckJobCommand(*third)), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Warning, "No available unloading areas to start tow truck job"));
    // The refused take leaves the third pickup waiting, so a later truck can still get it once an
    // area is free.
    EXPECT_EQ(jobs.TowTruckJobs.Count(), 1);
}

// An empty list has its own warning, distinct from the one for a shortage of unloading areas.
TEST_F(JobBoardTest, NoPickupMeansNoTowTruckJob) {
    auto truck = TowTruck();
    EXPECT_EQ(stage.Send(TakeTowTruckJobCommand(*truck)), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Warning, "No trow truck job available"));
}

TEST_F(JobBoardTest, AForkliftGetsOnlyAJobOfTheTypeItAsksFor) {
    stage.Send(AddForkliftJobCommand(PlainJob(70, INTO_YARD, 0)));
    EXPECT_EQ(jobs.ForkliftJobs.Count(), 1);
    // The only waiting job has the other type. It must be passed over and stay listed rather than
    // be handed out as the next best.
    EXPECT_EQ(stage.Send(TakeForkliftJobCommand(INTO_CRUSHER)), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Warning, "No forklift job available to take"));
    EXPECT_EQ(jobs.ForkliftJobs.Count(), 1);
}

TEST_F(JobBoardTest, ACrusherTakesTheCrushJobOfTheVehicleDeliveredToIt) {
    auto& config = stage.Get<AppData::Configs::ServiceAreaConfig>();
    const auto& fleet = stage.Get<ServiceArea::ServiceAreaState>().Crushers();
    ASSERT_FALSE(fleet.empty());
    const auto named = fleet.front();
    auto& spawn = stage.Stage.Scene().CreateObject("SecondCrusher").GetTransform();
    // A second machine made straight from the factory, so there is someone else to ask for the
    // job.
    std::shared_ptr<AppData::Entities::Crusher> other =
        stage.Get<AppData::Entities::Crusher::Factory>().Create(spawn, *config.AllCrusherUpgrades.front());
    auto& ids = stage.Get<IIdGenerator<std::int64_t>>();
    // This delivery is never posted. It only tells the crush job which vehicle and which crusher
    // it belongs to.
    AppData::Entities::ForkLiftScrapVehicleJob delivery(ids.GenerateId(), stage.Vehicle(81, 1000.0f, 0),
                                                        *stage.Yard().YardSpots[0], named, ids);
    std::shared_ptr<IJob> crushJob =
        stage.Get<AppData::Entities::CrusherCrushVehicleJob::Factory>().Create(delivery);
    stage.Send(AddCrusherJobCommand(crushJob));

    // The named crusher's machine takes it the moment it is posted; no other crusher is handed it.
    EXPECT_TRUE(jobs.CrusherJobs.Empty());
    EXPECT_TRUE(jobs.TakenCrusherJobs.Contains(crushJob));
    EXPECT_EQ(named->CurrentJob, crushJob);
    EXPECT_EQ(stage.Send(TakeCrusherJobCommand(other.get())), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Warning, "No crusher available"));

    // One report finishes the crush job: the null reply means nothing is left to do, and the job
    // leaves the taken list.
    EXPECT_EQ(stage.Send(CrusherTaskCompletedCommand(crushJob)), nullptr);
    EXPECT_TRUE(jobs.TakenCrusherJobs.Empty());
}

TEST_F(JobBoardTest, WithoutACrushJobNoCrusherGetsOne) {
    // Here no particular crusher asks, yet the outcome is the same null reply and warning as for a
    // crusher with no job of its own.
    EXPECT_EQ(stage.Send(TakeCrusherJobCommand()), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Warning, "No crusher available"));
}

TEST_F(JobBoardTest, ATaskReportThatIsNoForkliftTaskKeepsTheJob) {
    auto job = PlainJob(90, INTO_YARD, 2);
    jobs.TakenForkliftJobs.Add(job);
    auto crusherTask = std::make_shared<AppData::Entities::CrusherTask>(
        99, AppData::Entities::CrusherTaskType::CrushVehicle);
    // A missing task and a task of another kind are both refused with the same error, and the
    // reply is the unchanged job.
    const std::shared_ptr<AppData::Entities::BaseTask> reports[] = {nullptr, crusherTask};
    for (const auto& task : reports) {
        EXPECT_EQ(stage.Send(ForkLiftTaskCompletedCommand(job, task, forklift)), job);
        EXPECT_TRUE(
            Logged(LogChannel::Error,
                   "ForkLiftTaskCompletedHandler: forklift task is null when trying to complete task"));
    }
    // Had the two bad reports counted, both tasks would be gone and the job finished.
    EXPECT_EQ(job->Tasks().size(), 2u);
    EXPECT_TRUE(jobs.TakenForkliftJobs.Contains(job));
}

TEST_F(JobBoardTest, TheLastTaskTakesTheJobOffTheBoard) {
    auto job = PlainJob(91, INTO_YARD, 2);
    jobs.TakenForkliftJobs.Add(job);
    // A report removes the task it names, so the front has to be read again for the second one.
    // The replies follow what is left: one task returns the job, none returns null.
    EXPECT_EQ(stage.Send(ForkLiftTaskCompletedCommand(job, job->Tasks().front(), forklift)), job);
    EXPECT_EQ(stage.Send(ForkLiftTaskCompletedCommand(job, job->Tasks().front(), forklift)), nullptr);
    EXPECT_TRUE(jobs.TakenForkliftJobs.Empty());
    // The finished job is found and removed once. A second removal, or one that looked in the
    // wrong lists, would log this warning.
    EXPECT_FALSE(Logged(LogChannel::Warning, "was not found"));
}

// Removal tries taken forklift jobs, taken crush jobs, open pickups and taken pickups, in that order.
TEST_F(JobBoardTest, RemovingAJobNamesTheListItLeft) {
    Quillaret::Common::FeatureLogger logger("RemoveJobHandler",
                                            Quillaret::Common::FeatureLoggingLevel::Trace);
    // The handler is called directly instead of through the stage, with a logger of its own at
    // Trace level, because the test reads the lines it logs about each removal.
    RemoveJobHandler handler(logger, stage.Get<GameState>());
    jobs.TakenForkliftJobs.Add(PlainJob(11, INTO_YARD, 1));
    jobs.TakenForkliftJobs.Add(PlainJob(12, INTO_YARD, 1));
    jobs.TakenCrusherJobs.Add(PlainJob(21, "Crusher Job", 1));
    auto open = OpenPickup(5);
    auto taken = OpenPickup(6);
    // Moves the second pickup to the taken list by hand, which saves setting up a truck and an
    // unloading area.
    jobs.TowTruckJobs.Remove(taken);
    jobs.TakenTowTruckJobs.Add(taken);

    // Each line names the list and the number of jobs left in it. Removing 12 from the two
    // forklift jobs leaves 1, while the other lists held one job and drop to 0. The pickups' ids
    // are read from the jobs, as the test did not choose them.
    struct Case {
        std::int64_t Id;
        const char* Line;
    } const cases[] = {
        {12, "forkliftTakenJob removed jobsCount=1"},
        {21, "crusherTakenJob removed jobsCount=0"},
        {open->Id, "towTruckJob removed jobsCount=0"},
        {taken->Id, "towTruckTakenJob removed jobsCount=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_TRUE(handler.Handle(RemoveJobCommand(c.Id)));
        EXPECT_TRUE(Logged(LogChannel::Plain, c.Line));
    }
    EXPECT_FALSE(handler.Handle(RemoveJobCommand(4242)));
    EXPECT_TRUE(Logged(LogChannel::Warning, "job 4242 was not found in any taken jobs"));
    // Job 11 is still there: neither the other removals nor the unknown id touched it.
    EXPECT_EQ(jobs.TakenForkliftJobs.Count(), 1);
}

TEST_F(JobBoardTest, CancellingAWaitingPickupRefundsTheVehicle) {
    auto& money = stage.Get<StageState>().Money;
    // Set before the pickup is posted, so the final 11500 (10000 + 1500) also shows that posting
    // itself charges nothing.
    money.Set(10000.0f);
    auto& marketplace = stage.Get<Marketplace::MarketplaceState>();
    auto job = OpenPickup(7, 1500.0f);

    EXPECT_TRUE(stage.Send(CancelTowTruckJobCommand(job)));
    EXPECT_FLOAT_EQ(money.Value(), 11500.0f);
    EXPECT_FALSE(jobs.TowTruckJobs.Contains(job));
    EXPECT_FALSE(marketplace.JunkPickupList.Contains(job));
    EXPECT_TRUE(marketplace.JunkPickedUp.Empty());

    // Once more: it is no longer waiting.
    EXPECT_FALSE(stage.Send(CancelTowTruckJobCommand(job)));
    EXPECT_FLOAT_EQ(money.Value(), 11500.0f);
}

TEST_F(JobBoardTest, APickupUnderWayOrAFreeVehicleGivesNoMoneyBack) {
    auto& money = stage.Get<StageState>().Money;
    money.Set(10000.0f);
    auto underWay = OpenPickup(8);
    auto truck = TowTruck();
    ASSERT_EQ(stage.Send(TakeTowTruckJobCommand(*truck)), underWay);
    // Once a truck has the job, cancelling is refused and the job stays with the truck.
    EXPECT_FALSE(stage.Send(CancelTowTruckJobCommand(underWay)));
    EXPECT_TRUE(Logged(LogChannel::Warning, "it is not waiting for a tow truck"));
    EXPECT_TRUE(jobs.TakenTowTruckJobs.Contains(underWay));

    stage.Send(AddTowTruckJobCommand(stage.Vehicle<AppData::Entities::BarnFindJunkVehicle>(9, 800.0f)));
    // Index 0 is the barn find, because the first pickup has already moved to the taken list.
    auto reward = jobs.TowTruckJobs[0];
    // Unlike the pickup under way, this one is really cancelled, but its cost of 800 is not paid
    // out. The balance below therefore covers both cases.
    EXPECT_TRUE(stage.Send(CancelTowTruckJobCommand(reward)));
    EXPECT_FLOAT_EQ(money.Value(), 10000.0f);
}

} // namespace
} // namespace App::Tests
