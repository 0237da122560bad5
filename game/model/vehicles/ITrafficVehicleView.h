#pragma once

#include "game/shared/IViewPool.h"

#include <glm/vec3.hpp>

namespace AppData::Entities {

// A pooled car driving past on the road, as the traffic rules and the traffic manager see it.
class ITrafficVehicleView {
public:
    virtual ~ITrafficVehicleView() = default;
    // One simulation step of its drive.
    virtual void Tick() = 0;
    // False once its drive is over and it can go back to its pool.
    virtual bool IsAlive() const = 0;
};

// The scene's pool of traffic cars, each spawned at a road end.
using ITrafficVehicleViews = Quillaret::Common::IViewPool<ITrafficVehicleView, glm::vec3>;

} // namespace AppData::Entities
