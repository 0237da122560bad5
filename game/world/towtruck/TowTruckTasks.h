#pragma once

// The tow truck's own steps of its tree. Neither reads the truck: each works only on the task the
// tree hands it and fails at once on a task of another kind, so the tree can offer every job task
// to a selector of actions and the matching one takes it.

#include "engine/bt/BehaviorTask.h"
#include "engine/core/Component.h"

#include <memory>

namespace AppData::Entities {
class BaseTask;
class WaitAtUnloadingAreaTask;
} // namespace AppData::Entities
namespace engine::bt {
class TaskRegistry;
}

namespace App {

// Puts the job's vehicle on the truck: completing the pickup task makes the truck entity ask its
// agent to show the vehicle on the flatbed.
class TowTruckPickupVehicle final : public engine::bt::ActionTask<engine::core::Component> {
public:
    engine::bt::Parameter<std::shared_ptr<AppData::Entities::BaseTask>> Task{*this, "Task"};

protected:
    void OnStart() override;
};

// Posts the forklift job that unloads the truck and runs until a forklift has lifted the vehicle
// off (the wait task completes).
class TowTruckWaitAtUnloadingArea final : public engine::bt::ActionTask<engine::core::Component> {
public:
    engine::bt::Parameter<std::shared_ptr<AppData::Entities::BaseTask>> Task{*this, "Task"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
    void OnEnd() override;

private:
    // Held while waiting: the job lets go of its tasks as soon as the last one completes.
    std::shared_ptr<AppData::Entities::WaitAtUnloadingAreaTask> _task;
};

// Registers both tasks under their class names. The task and task-list types must be registered
// already (the agent basics register them with their own tasks).
void RegisterTowTruckTasks(engine::bt::TaskRegistry& tasks);

} // namespace App
