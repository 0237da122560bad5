/*
 * Reads the spawn point from the transform at each call, caching nothing.
 */
#include "game/model/layout/TrafficSpawnBehavior.h"

#include "engine/core/Transform.h"

namespace App {

glm::vec3 TrafficSpawnBehavior::WorldPosition() const {
    return GetTransform().Position();
}

} // namespace App
