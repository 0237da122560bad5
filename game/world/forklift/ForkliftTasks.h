#pragma once

// The steps of the forklift's tree. Every task reads and drives its agent, the ForkliftBehavior; none
// has a parameter.
//   conditions  ForkliftHasPickupJob, ForkliftHasEmptyYardVehicleJob, ForkliftHasScrapCubeJob: each
//               claims the job it tests for, so a condition that passes leaves the forklift holding it
//   drives      ForkLiftDriveToNextDestination (to the task in hand, reported on arrival),
//               ForkliftDriveHome (gives up, with failure, on arrival or as soon as work turns up)
//   reports     ForkLiftCompleteTask (a pickup or a drop where the forklift stands)
//   moves       ForkliftLiftForks, ForkliftLowerForks, ForkliftMoveToPickup, ForkliftMoveAwayFromPickup:
//               each ends when its tween ends
//   waits       ForkliftWaitForCrusher (before the drop into a busy crusher)

#include "engine/bt/BehaviorTask.h"

#include <memory>

namespace AppData::Entities {
class ForkLiftScrapVehicleJob;
}
namespace engine::bt {
class TaskRegistry;
}

namespace App {

class ForkliftBehavior;

class ForkliftHasPickupJob final : public engine::bt::ConditionTask<ForkliftBehavior> {
public:
    bool Check() override;
};

class ForkliftHasEmptyYardVehicleJob final : public engine::bt::ConditionTask<ForkliftBehavior> {
public:
    bool Check() override;
};

class ForkliftHasScrapCubeJob final : public engine::bt::ConditionTask<ForkliftBehavior> {
public:
    bool Check() override;
};

class ForkLiftDriveToNextDestination final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class ForkLiftCompleteTask final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
};

class ForkliftLiftForks final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    void OnEnd() override;
};

class ForkliftLowerForks final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    void OnEnd() override;
};

class ForkliftMoveToPickup final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    void OnEnd() override;
};

class ForkliftMoveAwayFromPickup final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    void OnEnd() override;
};

class ForkliftWaitForCrusher final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
    void OnEnd() override;

private:
    // The crusher job waited for, while its crusher is busy.
    std::shared_ptr<AppData::Entities::ForkLiftScrapVehicleJob> _job;
};

class ForkliftDriveHome final : public engine::bt::ActionTask<ForkliftBehavior> {
protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

// Registers the eleven tasks under their class names.
void RegisterForkliftTasks(engine::bt::TaskRegistry& tasks);

} // namespace App
