/*
 * Runs a pickup from assignment to close. Assigning a truck reserves an unloading area, plans both
 * routes, builds the tasks and subscribes to their completions. Odometer readings then move the
 * progress, and once the tasks have all completed the job marks itself completed and sends the
 * command that closes the pickup.
 */
#include "game/model/jobs/TowTruckJob.h"

#include "game/model/jobs/IPathFinder.h"
#include "game/model/jobs/JobCommands.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/mediator/Mediator.h"
#include "engine/rx/Operators.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace AppData::Entities {

namespace {
// Below this a planned distance counts as none, so progress never divides by (almost) zero.
constexpr float MinJobDistance = 1.0e-4f;
} // namespace

// The null test reads the member, as the parameter has been moved from by then; JunkVehicle is
// declared before _completed and so is already set.
TowTruckJob::TowTruckJob(std::shared_ptr<Entities::JunkVehicle> vehicle,
                         Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                         App::IIdGenerator<std::int64_t>& ids, IPathFinder& pathFinder,
                         NavigateTask::Factory& navigateTasks, PickupJunkVehicleTask::Factory& pickupTasks,
                         WaitAtUnloadingAreaTask::Factory& waitTasks)
    : Id(ids.GenerateId())
    , JunkVehicle(std::move(vehicle))
    , _logger(logger)
    , _mediator(mediator)
    , _pathFinder(pathFinder)
    , _navigateTasks(navigateTasks)
    , _pickupTasks(pickupTasks)
    , _waitTasks(waitTasks)
    , _completed(JunkVehicle == nullptr) {
    _tasks.reserve(TASK_COUNT);
}

TowTruckJob::~TowTruckJob() = default;

bool TowTruckJob::AssignTowTruck(Entities::TowTruck& towTruck) {
    if (JunkVehicle == nullptr || _completed.Value() || TowTruck != nullptr) {
        _logger.Warning("TowTruckJob " + std::to_string(Id) + " is not open; " + towTruck.DisplayName +
                        " cannot take it");
        return false;
    }
    // Reserved only after the open check and before anything is written, so a refusal leaves
    // neither a taken area nor a half-assigned job.
    auto area = _mediator.Send(App::Junkyard::Commands::TakeUnloadingAreaCommand{});
    if (area == nullptr) {
        _logger.Warning("TowTruckJob " + std::to_string(Id) + ": no free unloading area for " +
                        towTruck.DisplayName);
        return false;
    }

    // The reading now is this job's zero, so distance driven before it does not count.
    _distanceTraveledStart = towTruck.DistanceTraveled.Value();
    TowTruck = &towTruck;
    Status.Set(towTruck.DisplayName + " took job");

    auto toVehicle = _pathFinder.FindRoute(towTruck.Position, JunkVehicle->Position);
    auto toArea = _pathFinder.FindRoute(JunkVehicle->Position, area->TowTruckPosition);
    // Measured before the routes are moved into their tasks below.
    _totalJobDistance = PathDistance(toVehicle) + PathDistance(toArea);

    _tasks.push_back(_navigateTasks.Create("Drive to " + JunkVehicle->Name, std::move(toVehicle)));
    _tasks.push_back(_pickupTasks.Create(*this, JunkVehicle));
    _tasks.push_back(_navigateTasks.Create("Drive to Unloading Area", std::move(toArea)));
    _tasks.push_back(_waitTasks.Create(*this, std::move(area), JunkVehicle));

    std::vector<engine::rx::Observable<bool>> completions;
    completions.reserve(_tasks.size());
    for (const auto& task : _tasks)
        completions.emplace_back(task->Completed());
    // Subscribed once the list is full, so the job waits for all of its tasks and not just the
    // first ones.
    _tasksCompleted =
        engine::rx::WhenAllCompleted(std::move(completions)).Subscribe([this](const engine::rx::Unit&) {
            OnAllTasksCompleted();
        });
    return true;
}

// The job is already completed, at progress 1 and without tasks, when the command goes out, so its
// handler finds it in its final state.
void TowTruckJob::OnAllTasksCompleted() {
    // The pickup's closing may drop every other holder of this job.
    const auto keep = weak_from_this().lock();
    _logger.Info("Completed all Tow Truck Tasks");
    _completed.Set(true);
    _completed.Complete();
    _progress.Set(1.0f);
    _tasks.clear();
    _mediator.Send(App::Marketplace::Commands::RemovePickupCommand(keep));
}

void TowTruckJob::UpdateDistanceTraveled(float newDistanceTraveled) {
    _distanceTraveled = newDistanceTraveled - _distanceTraveledStart;
    // With almost nothing to drive there is no share to work out, so progress stays 0 until the
    // job completes.
    if (_totalJobDistance <= MinJobDistance) {
        _progress.Set(_completed.Value() ? 1.0f : 0.0f);
        return;
    }
    // Started at 120 with 60 planned, a reading of 150 gives 0.5; one of 200 is held at 1.
    _progress.Set(std::clamp(_distanceTraveled / _totalJobDistance, 0.0f, 1.0f));
}

// Adds up the straight legs: (0,0,0), (3,4,0), (3,4,2) gives 5 + 2 = 7.
float TowTruckJob::PathDistance(const std::vector<glm::vec3>& list) {
    float distance = 0.0f;
    for (std::size_t i = 1; i < list.size(); ++i)
        distance += glm::distance(list[i - 1], list[i]);
    return distance;
}

} // namespace AppData::Entities
