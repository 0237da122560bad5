#pragma once

#include "game/model/jobs/TowTruckTasks.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::mediator {
class Mediator;
}

namespace AppData::Entities {

class IPathFinder;
class JunkVehicle;
class TowTruck;

// One pickup of one vehicle by a tow truck. Made open (no truck, no tasks) for a bought vehicle, or
// already completed without a vehicle as the empty job of an idle truck. Taking it plans both routes
// and builds its four tasks; it completes once all four have.
class TowTruckJob : public std::enable_shared_from_this<TowTruckJob> {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                      App::IIdGenerator<std::int64_t>&, IPathFinder&, NavigateTask::Factory&,
                                      PickupJunkVehicleTask::Factory&, WaitAtUnloadingAreaTask::Factory&>;
    // The vehicle is null for the empty job of an idle truck.
    using Factory = engine::di::Factory<TowTruckJob, std::shared_ptr<Entities::JunkVehicle>>;

    static constexpr std::size_t TASK_COUNT = 4;

    TowTruckJob(std::shared_ptr<Entities::JunkVehicle> vehicle, Quillaret::Common::IFeatureLogger& logger,
                engine::mediator::Mediator& mediator, App::IIdGenerator<std::int64_t>& ids,
                IPathFinder& pathFinder, NavigateTask::Factory& navigateTasks,
                PickupJunkVehicleTask::Factory& pickupTasks, WaitAtUnloadingAreaTask::Factory& waitTasks);
    ~TowTruckJob();
    TowTruckJob(const TowTruckJob&) = delete;
    TowTruckJob& operator=(const TowTruckJob&) = delete;

    const std::int64_t Id;
    // The pickup row's progress line; no value until a truck takes the job.
    engine::rx::ReactiveProperty<std::string> Status{engine::rx::NoValue};
    // Share of the planned distance driven, 0 to 1.
    const engine::rx::IReadOnlyReactiveProperty<float>& Progress() const { return _progress; }
    const engine::rx::IReadOnlyReactiveProperty<bool>& Completed() const { return _completed; }
    const std::vector<std::shared_ptr<BaseTask>>& Tasks() const { return _tasks; }
    // The truck that took the job; null before.
    Entities::TowTruck* TowTruck = nullptr;
    const std::shared_ptr<Entities::JunkVehicle> JunkVehicle;

    // Reserves an unloading area, plans the routes and builds the four tasks. False, with nothing
    // changed, when no unloading area is free or the job is not open.
    bool AssignTowTruck(Entities::TowTruck& towTruck);
    // Called with the truck's odometer whenever it changes.
    void UpdateDistanceTraveled(float newDistanceTraveled);

    float DistanceTraveled() const { return _distanceTraveled; }
    float TotalJobDistance() const { return _totalJobDistance; }

    // The length of a polyline; 0 for fewer than two points.
    static float PathDistance(const std::vector<glm::vec3>& list);

private:
    void OnAllTasksCompleted();

    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    IPathFinder& _pathFinder;
    NavigateTask::Factory& _navigateTasks;
    PickupJunkVehicleTask::Factory& _pickupTasks;
    WaitAtUnloadingAreaTask::Factory& _waitTasks;

    engine::rx::ReactiveProperty<float> _progress{0.0f};
    engine::rx::ReactiveProperty<bool> _completed;
    std::vector<std::shared_ptr<BaseTask>> _tasks;
    float _distanceTraveled = 0.0f;
    float _distanceTraveledStart = 0.0f;
    float _totalJobDistance = 0.0f;
    // Last, so it ends before the tasks it watches.
    engine::rx::Subscription _tasksCompleted;
};

} // namespace AppData::Entities
