/*
 * Lends the route of a navigate task to the follower, steps the follower on each update and
 * completes the task once the travel ends.
 */
#include "game/world/agents/NavigateAction.h"

#include "game/model/jobs/TowTruckTasks.h"
#include "game/world/agents/IPathFinder.h"

#include "engine/io/Log.h"

namespace App {

void NavigateAction::OnStart() {
    // The cast gives null both for a null task and for one of another kind.
    _task = std::dynamic_pointer_cast<AppData::Entities::NavigateTask>(Task.Value());
    if (_task == nullptr) {
        EndAction(false);
        return;
    }
    if (PathFinder.Value() == nullptr) {
        engine::io::Log::Error(Agent().Object().Name() + ": NavigateAction has no path follower");
        // Cleared so that OnUpdate would report Failure instead of calling through the null
        // follower.
        _task = nullptr;
        EndAction(false);
        return;
    }
    // The follower walks the task's own list, sharing the task so the list outlives the drive.
    PathFinder.Value()->TravelTo(std::shared_ptr<std::vector<glm::vec3>>(_task, &_task->Route));
}

engine::bt::Status NavigateAction::OnUpdate() {
    if (_task == nullptr) {
        return engine::bt::Status::Failure;
    }
    if (!PathFinder.Value()->Travel()) {
        return engine::bt::Status::Running;
    }
    _task->Complete();
    return engine::bt::Status::Success;
}

void NavigateAction::OnEnd() {
    _task = nullptr;
}

} // namespace App
