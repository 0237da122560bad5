#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace App {

// Marks a point of the road where traffic, customer cars and trucks enter the stage. It has no
// fields: where its object stands is the spawn point.
class TrafficSpawnBehavior final : public engine::core::Component {
public:
    glm::vec3 WorldPosition() const;
};

} // namespace App
