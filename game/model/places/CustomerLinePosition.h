#pragma once

#include <glm/vec3.hpp>

namespace AppData::Entities {

// One slot of a customer queue.
struct CustomerLinePosition {
    CustomerLinePosition(int position, const glm::vec3& worldPosition)
        : Position(position)
        , WorldPosition(worldPosition) {}

    // The slot's place in the queue, 0 at the front.
    int Position = 0;
    glm::vec3 WorldPosition{0.0f};
};

} // namespace AppData::Entities
