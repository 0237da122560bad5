/*
 * Gives the tow truck's tasks their effects: status text, the vehicle shown on the truck, the
 * forklift job and the release of the area. Each Complete does its own work first and marks the
 * task completed last, because the job watches those completions and may close on one. The waiting
 * task also has StartWaiting, which posts the forklift job and leaves the task open.
 */
#include "game/model/jobs/TowTruckTasks.h"

#include "game/model/jobs/JobCommands.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/shared/IIdGenerator.h"

#include "engine/mediator/Mediator.h"

namespace AppData::Entities {

NavigateTask::NavigateTask(std::string name, std::vector<glm::vec3> route,
                           App::IIdGenerator<std::int64_t>& ids)
    : BaseTask(ids.GenerateId(), std::move(name), "NavigateAction")
    , Route(std::move(route)) {}

void NavigateTask::Complete() {
    // Completing may end the job, which lets go of its tasks.
    const auto keep = weak_from_this().lock();
    MarkCompleted();
}

PickupJunkVehicleTask::PickupJunkVehicleTask(TowTruckJob& job, std::shared_ptr<Entities::JunkVehicle> vehicle,
                                             App::IIdGenerator<std::int64_t>& ids)
    : BaseTask(ids.GenerateId(), "Pickup Junk Vehicle", "TowTruckPickupVehicle")
    , _junkVehicle(std::move(vehicle))
    , _towTruckJob(job) {}

void PickupJunkVehicleTask::Complete() {
    const auto keep = weak_from_this().lock();
    // The job is held by plain reference, so it is used before MarkCompleted, which may end it.
    // With no truck set, the task still completes but shows nothing.
    if (auto* truck = _towTruckJob.TowTruck) {
        _towTruckJob.Status.Set(truck->DisplayName + " picked up vehicle");
        truck->SpawnAndParentJunkVehicle(_junkVehicle);
    }
    MarkCompleted();
}

WaitAtUnloadingAreaTask::WaitAtUnloadingAreaTask(TowTruckJob& job,
                                                 std::shared_ptr<Entities::UnloadingArea> area,
                                                 std::shared_ptr<Entities::JunkVehicle> vehicle,
                                                 engine::mediator::Mediator& mediator,
                                                 App::IIdGenerator<std::int64_t>& ids)
    : BaseTask(ids.GenerateId(), "Wait At Unloading Area", "TowTruckWaitAtUnloadingArea")
    , UnloadingArea(std::move(area))
    , JunkVehicle(std::move(vehicle))
    , _towTruckJob(job)
    , _mediator(mediator) {}

void WaitAtUnloadingAreaTask::StartWaiting() {
    if (auto* truck = _towTruckJob.TowTruck)
        _towTruckJob.Status.Set(truck->DisplayName + " waiting to unload");
    // shared_from_this yields the base type, hence the cast. The command shares ownership of this
    // task, so a shared_ptr must already own it when waiting starts.
    _mediator.Send(App::Jobs::Commands::AddUnloadVehicleJobCommand(
        std::static_pointer_cast<WaitAtUnloadingAreaTask>(shared_from_this())));
}

void WaitAtUnloadingAreaTask::Complete() {
    const auto keep = weak_from_this().lock();
    // Sent before the task is marked completed, so the area's release goes ahead of the
    // RemovePickupCommand that completion may set off.
    if (UnloadingArea != nullptr)
        _mediator.Send(App::Junkyard::Commands::FreeUnloadingAreaCommand(UnloadingArea->Id));
    MarkCompleted();
}

} // namespace AppData::Entities
