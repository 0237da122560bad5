#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// An oriented box: Center and Size in the object's local space.
class BoxCollider final : public Collider {
public:
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};

    bool IntersectRay(const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) const override;
};

} // namespace engine::physics
