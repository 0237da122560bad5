#pragma once

#include "game/world/agents/BehaviorEntity.h"

#include "engine/bt/BehaviorTask.h"

#include <memory>

namespace AppData::Entities {
class BaseTask;
class NavigateTask;
} // namespace AppData::Entities

namespace App {

class IPathFinder;

// Drives the agent along a navigate task's route, which the follower consumes as it goes; on
// arrival the task is completed. Fails at once for a task of another kind, so a selector can try
// the next action on the same task.
class NavigateAction final : public engine::bt::ActionTask<BehaviorEntity> {
public:
    engine::bt::Parameter<std::shared_ptr<AppData::Entities::BaseTask>> Task{*this, "Task"};
    engine::bt::Parameter<IPathFinder*> PathFinder{*this, "PathFinder"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
    void OnEnd() override;

private:
    std::shared_ptr<AppData::Entities::NavigateTask> _task;
};

} // namespace App
