/*
 * Carries out the pickup and unloading steps of a tow-truck job as behaviour-tree actions. Pickup
 * finishes within OnStart, while waiting starts there and is then polled by OnUpdate until the
 * task reports completion.
 */
#include "game/world/towtruck/TowTruckTasks.h"

#include "game/model/jobs/TowTruckTasks.h"

#include "engine/bt/TaskRegistry.h"

namespace App {

void TowTruckPickupVehicle::OnStart() {
    auto* pickup = dynamic_cast<AppData::Entities::PickupJunkVehicleTask*>(Task.Value().get());
    // The cast gives null both for an empty task value and for a task of another kind, so either
    // one fails the action.
    if (pickup == nullptr) {
        EndAction(false);
        return;
    }
    pickup->Complete();
    EndAction(true);
}

void TowTruckWaitAtUnloadingArea::OnStart() {
    _task = std::dynamic_pointer_cast<AppData::Entities::WaitAtUnloadingAreaTask>(Task.Value());
    if (_task == nullptr) {
        EndAction(false);
        return;
    }
    _task->StartWaiting();
}

engine::bt::Status TowTruckWaitAtUnloadingArea::OnUpdate() {
    return _task != nullptr && _task->Completed().Value() ? engine::bt::Status::Success
                                                          : engine::bt::Status::Running;
}

void TowTruckWaitAtUnloadingArea::OnEnd() {
    // Releasing the task here keeps the action from holding a finished job's task until its next
    // start.
    _task.reset();
}

void RegisterTowTruckTasks(engine::bt::TaskRegistry& tasks) {
    tasks.RegisterTask<TowTruckPickupVehicle>("TowTruckPickupVehicle");
    tasks.RegisterTask<TowTruckWaitAtUnloadingArea>("TowTruckWaitAtUnloadingArea");
}

} // namespace App
