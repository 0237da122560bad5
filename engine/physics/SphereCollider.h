#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A sphere: Center in local space; the radius grows with the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    glm::vec3 Center{0.0f};
    float Radius = 0.5f;

    bool IntersectRay(const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) const override;
};

} // namespace engine::physics
