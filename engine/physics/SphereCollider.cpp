/*
 * Intersects a ray with a sphere by solving for the nearer root of a quadratic, after ruling out
 * origins inside the sphere and rays that lead away from it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance,
                                  glm::vec3& normal) const {
    const core::Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // A sphere cannot stretch, so one factor serves all axes: radius 0.5 under scale (1, -4, 2)
    // becomes 2.
    const float radius = std::abs(Radius) * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 center = transform.TransformPoint(Center);

    const glm::vec3 offset = ray.Origin - center;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f) {
        return false; // starts inside
    }
    const float b = glm::dot(offset, ray.Direction);
    if (b > 0.0f) {
        return false; // points away
    }
    // For a unit direction the crossings are -b plus or minus the root of b * b - c. From 5 units
    // away, aimed at the centre of a sphere of radius 1, b is -5, c is 24, the discriminant 1 and
    // enter 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    // Here c is positive and b is not, so the root is smaller than -b and enter cannot be
    // negative.
    const float enter = -b - std::sqrt(discriminant);
    if (enter > maxDistance) {
        return false;
    }
    distance = enter;
    normal = glm::normalize(ray.GetPoint(enter) - center);
    return true;
}

} // namespace engine::physics
