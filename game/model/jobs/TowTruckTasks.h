#pragma once

// The four tasks of a tow-truck job, made when a truck takes the job: drive to the vehicle, pick it
// up, drive to the unloading area, wait there until a forklift has lifted the vehicle off.

#include "game/model/jobs/BaseTask.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace engine::mediator {
class Mediator;
}

namespace AppData::Entities {

class JunkVehicle;
class TowTruckJob;
class UnloadingArea;

class NavigateTask final : public BaseTask {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<NavigateTask, std::string, std::vector<glm::vec3>>;

    NavigateTask(std::string name, std::vector<glm::vec3> route, App::IIdGenerator<std::int64_t>& ids);

    // Consumed in place by the truck's path follower as it drives it: what is left is still to go.
    std::vector<glm::vec3> Route;

    // The truck has reached the end of Route.
    void Complete();
};

class PickupJunkVehicleTask final : public BaseTask {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<PickupJunkVehicleTask, TowTruckJob&, std::shared_ptr<JunkVehicle>>;

    PickupJunkVehicleTask(TowTruckJob& job, std::shared_ptr<JunkVehicle> vehicle,
                          App::IIdGenerator<std::int64_t>& ids);

    // The vehicle goes onto the job's truck.
    void Complete();

private:
    std::shared_ptr<JunkVehicle> _junkVehicle;
    TowTruckJob& _towTruckJob;
};

class WaitAtUnloadingAreaTask final : public BaseTask {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, App::IIdGenerator<std::int64_t>&>;
    using Factory =
        engine::di::Factory<WaitAtUnloadingAreaTask, TowTruckJob&, std::shared_ptr<Entities::UnloadingArea>,
                            std::shared_ptr<Entities::JunkVehicle>>;

    WaitAtUnloadingAreaTask(TowTruckJob& job, std::shared_ptr<Entities::UnloadingArea> area,
                            std::shared_ptr<Entities::JunkVehicle> vehicle,
                            engine::mediator::Mediator& mediator, App::IIdGenerator<std::int64_t>& ids);

    const std::shared_ptr<Entities::UnloadingArea> UnloadingArea;
    const std::shared_ptr<Entities::JunkVehicle> JunkVehicle;

    // The truck has arrived: posts the forklift job that unloads it.
    void StartWaiting();
    // A forklift has lifted the vehicle off: frees the area.
    void Complete();

private:
    TowTruckJob& _towTruckJob;
    engine::mediator::Mediator& _mediator;
};

} // namespace AppData::Entities
