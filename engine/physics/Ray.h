#pragma once

#include <glm/glm.hpp>

namespace engine::physics {

// A half line in world space. Direction is kept unit length by whoever makes the ray (the camera,
// a test); the casts measure distances along it.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace engine::physics
