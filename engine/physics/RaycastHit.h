#pragma once

#include <glm/glm.hpp>

namespace engine::core {
class SceneObject;
}

namespace engine::physics {

class Collider;

// Where a ray met a collider. Object is the collider's own object (a child collider reports the
// child); Layer is that object's layer.
struct RaycastHit {
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
    Collider* Hit = nullptr;
    core::SceneObject* Object = nullptr;
    int Layer = 0;
};

} // namespace engine::physics
