#pragma once

#include "game/world/agents/BehaviorEntity.h"

#include "engine/bt/BehaviorTask.h"

#include <glm/vec3.hpp>

namespace App {

class IPathFinder;

// Drives the agent home over its waypoint graph; succeeds on arrival.
class HomeAction final : public engine::bt::ActionTask<BehaviorEntity> {
public:
    engine::bt::Parameter<glm::vec3> HomeLocation{*this, "HomeLocation"};
    engine::bt::Parameter<IPathFinder*> PathFinder{*this, "PathFinder"};

protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

} // namespace App
