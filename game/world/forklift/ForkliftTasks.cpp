/*
 * Implements the leaves of the forklift's behaviour tree as thin steps over the agent. A passing
 * condition has claimed a job; later steps read the front task of that job and report it through
 * CompleteTask, whose reply replaces the job. Lifts, lowerings and manoeuvres end from a callback
 * slot on the agent, while drives and the crusher wait are polled in OnUpdate. Because progress
 * lives in the agent's job and not in the steps, their order in the tree must match the order of
 * the job's tasks.
 */
#include "game/world/forklift/ForkliftTasks.h"

#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/shared/Consts.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/forklift/ForkliftBehavior.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/io/Log.h"

namespace App {

namespace {

using JobTexts = Consts::Jobs;
using AppData::Entities::ForkLiftTask;
using AppData::Entities::ForkLiftTaskType;

// The task in hand of the forklift's job when it is a forklift task; null otherwise.
const ForkLiftTask* TaskInHand(const ForkliftBehavior& forklift) {
    // One null result covers no forklift, no job, an empty task list and a task of another kind,
    // so callers need a single test. The pointer is borrowed from the job, so it must not be kept
    // past CompleteTask, which may replace that job.
    if (forklift.ForkLift == nullptr || forklift.ForkLift->Job.Value() == nullptr) {
        return nullptr;
    }
    const auto& tasks = forklift.ForkLift->Job.Value()->Tasks();
    return tasks.empty() ? nullptr : dynamic_cast<const ForkLiftTask*>(tasks.front().get());
}

// The order of the two calls matters: GetJob takes the job off the board and warns when there is
// none, so it runs only once the availability test has passed.
bool Claim(ForkliftBehavior& forklift, std::string_view type) {
    return forklift.IsJobAvailable(type) && forklift.GetJob(type) != nullptr;
}

} // namespace

bool ForkliftHasPickupJob::Check() {
    return Claim(Agent(), JobTexts::FORKLIFT_MOVE_VEHICLE_FROM_TOW_TRUCK_INTO_YARD_JOB);
}

bool ForkliftHasEmptyYardVehicleJob::Check() {
    constexpr std::string_view type = JobTexts::FORKLIFT_MOVE_SCRAP_VEHICLE_INTO_CRUSHER_JOB;
    if (!Agent().IsJobAvailable(type)) {
        return false;
    }
    // The claim happens here, ahead of the log line, and its result alone decides whether the
    // condition passes.
    const bool claimed = Agent().GetJob(type) != nullptr;
    engine::io::Log::Plain("Has empty junk vehicle job");
    return claimed;
}

bool ForkliftHasScrapCubeJob::Check() {
    return Claim(Agent(), JobTexts::FORKLIFT_MOVE_SCRAP_FROM_CRUSHER_INTO_SCRAP_PILE_JOB);
}

void ForkLiftDriveToNextDestination::OnStart() {
    const ForkLiftTask* task = TaskInHand(Agent());
    if (task == nullptr) {
        // Nowhere to drive: the tree only comes here with a task in hand.
        EndAction(false);
        return;
    }
    Agent().PathFinder->TravelTo(task->Destination);
}

engine::bt::Status ForkLiftDriveToNextDestination::OnUpdate() {
    IPathFinder& follower = *Agent().PathFinder;
    // The follower advances only through this call, one step per tick, so the drive stands still
    // when the task is not running. The tick that finds the travel completed takes no further step
    // and reports the task instead.
    if (!follower.TravelCompleted().Value()) {
        follower.Travel();
        return engine::bt::Status::Running;
    }
    Agent().CompleteTask();
    return engine::bt::Status::Success;
}

void ForkLiftCompleteTask::OnStart() {
    Agent().CompleteTask();
    EndAction(true);
}

void ForkliftLiftForks::OnStart() {
    // The slot is filled before the forks start moving, so that even a move that completes at once
    // would find its callback and end the task.
    Agent().OnForkMoveCompleted = [this] {
        Agent().OnForkMoveCompleted = nullptr;
        EndAction(true);
    };
    Agent().LiftForks();
}

void ForkliftLiftForks::OnEnd() {
    // Interrupted, the move must not end whatever runs when its tween ends.
    Agent().OnForkMoveCompleted = nullptr;
}

// Lifting and lowering share the agent's one OnForkMoveCompleted slot, so only one of them can be
// waiting at a time.
void ForkliftLowerForks::OnStart() {
    Agent().OnForkMoveCompleted = [this] {
        Agent().OnForkMoveCompleted = nullptr;
        EndAction(true);
    };
    Agent().LowerForks();
}

void ForkliftLowerForks::OnEnd() {
    Agent().OnForkMoveCompleted = nullptr;
}

void ForkliftMoveToPickup::OnStart() {
    // The approach and the back-up share this slot, which is separate from the fork slot, so a
    // fork move ending cannot finish a manoeuvre.
    Agent().OnForkliftCompletedMove = [this] {
        Agent().OnForkliftCompletedMove = nullptr;
        EndAction(true);
    };
    Agent().MoveTowardsPickupPoint();
}

void ForkliftMoveToPickup::OnEnd() {
    Agent().OnForkliftCompletedMove = nullptr;
}

void ForkliftMoveAwayFromPickup::OnStart() {
    Agent().OnForkliftCompletedMove = [this] {
        Agent().OnForkliftCompletedMove = nullptr;
        EndAction(true);
    };
    Agent().MoveBackAwayFromPickup();
}

void ForkliftMoveAwayFromPickup::OnEnd() {
    Agent().OnForkliftCompletedMove = nullptr;
}

void ForkliftWaitForCrusher::OnStart() {
    const ForkLiftTask* task = TaskInHand(Agent());
    // Only a drop into the crusher has something to wait for. Any other task, or a job of another
    // class, leaves the pointer null and the step succeeds at once below.
    auto job = task != nullptr && task->TaskType == ForkLiftTaskType::DropVehicleInCrusher
                   ? std::dynamic_pointer_cast<AppData::Entities::ForkLiftScrapVehicleJob>(
                         Agent().ForkLift->Job.Value())
                   : nullptr;
    if (job == nullptr || job->Crusher == nullptr) {
        EndAction(true);
        return;
    }
    // Holding the job keeps it alive for the whole wait, so OnUpdate reads the same job's crusher
    // even if the agent's job changes meanwhile.
    _job = std::move(job);
}

engine::bt::Status ForkliftWaitForCrusher::OnUpdate() {
    return _job == nullptr || _job->Crusher->IsIdle() ? engine::bt::Status::Success
                                                      : engine::bt::Status::Running;
}

// Runs after an interrupted wait too, so a stale job is not kept alive or tested at the next
// start.
void ForkliftWaitForCrusher::OnEnd() {
    _job.reset();
}

void ForkliftDriveHome::OnStart() {
    ForkliftBehavior& forklift = Agent();
    if (forklift.IsAnyJobAvailable() || forklift.IsHome()) {
        EndAction(false);
        return;
    }
    forklift.PathFinder->TravelTo(forklift.Home);
}

engine::bt::Status ForkliftDriveHome::OnUpdate() {
    ForkliftBehavior& forklift = Agent();
    IPathFinder& follower = *forklift.PathFinder;
    // Open work is checked on each tick before travelling on, so a forklift halfway home makes no
    // further step once a job appears. This task has no success result: arriving is a failure as
    // well, and the tree must not expect otherwise.
    if (forklift.IsAnyJobAvailable() || follower.TravelCompleted().Value()) {
        return engine::bt::Status::Failure;
    }
    follower.Travel();
    return engine::bt::Status::Running;
}

// The strings are the names the registry knows the tasks by. They are independent of the C++
// names, so renaming a class does not change them.
void RegisterForkliftTasks(engine::bt::TaskRegistry& tasks) {
    tasks.RegisterTask<ForkliftHasPickupJob>("ForkliftHasPickupJob");
    tasks.RegisterTask<ForkliftHasEmptyYardVehicleJob>("ForkliftHasEmptyYardVehicleJob");
    tasks.RegisterTask<ForkliftHasScrapCubeJob>("ForkliftHasScrapCubeJob");
    tasks.RegisterTask<ForkLiftDriveToNextDestination>("ForkLiftDriveToNextDestination");
    tasks.RegisterTask<ForkLiftCompleteTask>("ForkLiftCompleteTask");
    tasks.RegisterTask<ForkliftLiftForks>("ForkliftLiftForks");
    tasks.RegisterTask<ForkliftLowerForks>("ForkliftLowerForks");
    tasks.RegisterTask<ForkliftMoveToPickup>("ForkliftMoveToPickup");
    tasks.RegisterTask<ForkliftMoveAwayFromPickup>("ForkliftMoveAwayFromPickup");
    tasks.RegisterTask<ForkliftWaitForCrusher>("ForkliftWaitForCrusher");
    tasks.RegisterTask<ForkliftDriveHome>("ForkliftDriveHome");
}

} // namespace App
