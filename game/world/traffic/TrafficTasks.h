#pragma once

#include "game/world/traffic/TrafficVehicle.h"

#include "engine/bt/BehaviorTask.h"

namespace engine::bt {
class TaskRegistry;
class Variable;
} // namespace engine::bt

namespace App {

// Drives a traffic car along the navigate task the tree's iterator hands it as "Current Element": the
// car's follower consumes the task's own route. Succeeds once no route is left; fails at once for an
// element of another kind.
class TrafficDoTask final : public engine::bt::ActionTask<TrafficVehicle> {
public:
    static constexpr const char* CurrentElement = "Current Element";

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

private:
    // Found on the first start; the blackboard keeps its variables for the tree instance's life.
    engine::bt::Variable* _currentElement = nullptr;
    bool _driving = false;
};

// Registers TrafficDoTask under its class name. The task types must be registered already (the agent
// basics register them with their own tasks).
void RegisterTrafficTasks(engine::bt::TaskRegistry& tasks);

} // namespace App
