/*
 * Lets a behaviour tree drive a traffic car along one navigate task. The start checks the
 * blackboard element and hands its route to the car's follower; each update then moves the
 * follower on until it reports the end. A failed check ends the action with false and leaves the
 * driving flag down, so an update could only return failure.
 */
#include "game/world/traffic/TrafficTasks.h"

#include "game/model/jobs/TowTruckTasks.h"
#include "game/world/agents/IPathFinder.h"

#include "engine/bt/Blackboard.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace App {

void TrafficDoTask::OnStart() {
    _driving = false;
    if (_currentElement == nullptr) {
        _currentElement = GetBlackboard().Find(CurrentElement);
    }
    using Element = std::shared_ptr<AppData::Entities::BaseTask>;
    // The variable's stored type must be exactly a shared pointer to BaseTask: one stored as a
    // NavigateTask pointer fails here, before the cast below looks at the object.
    if (_currentElement == nullptr || _currentElement->Type().Type != typeid(Element)) {
        EndAction(false);
        return;
    }
    auto task = std::dynamic_pointer_cast<AppData::Entities::NavigateTask>(_currentElement->As<Element>());
    if (task == nullptr) {
        EndAction(false);
        return;
    }
    IPathFinder* pathFinder = Agent().PathFinder;
    if (pathFinder == nullptr) {
        engine::io::Log::Error(Agent().Object().Name() + ": TrafficDoTask has no path follower");
        EndAction(false);
        return;
    }
    // The follower walks the task's own list, sharing the task so the list outlives the drive.
    pathFinder->TravelTo(std::shared_ptr<std::vector<glm::vec3>>(task, &task->Route));
    _driving = true;
}

engine::bt::Status TrafficDoTask::OnUpdate() {
    if (!_driving) {
        return engine::bt::Status::Failure;
    }
    return Agent().PathFinder->Travel() ? engine::bt::Status::Success : engine::bt::Status::Running;
}

void RegisterTrafficTasks(engine::bt::TaskRegistry& tasks) {
    tasks.RegisterTask<TrafficDoTask>("TrafficDoTask");
}

} // namespace App
