/*
 * Casts a ray against an oriented box by turning the ray into the box's frame and clipping it
 * against three pairs of faces. Scale goes into the half extents and not into the ray, so
 * distances need no conversion back. The largest entry and the smallest exit over the axes bound
 * the stretch inside the box; once entry passes exit, the ray misses.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

namespace engine::physics {

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) const {
    const core::Transform& transform = GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 scale = transform.LossyScale();
    // A mirrored object has a negative scale; the absolute value keeps the half extents from
    // turning the face tests inside out.
    const glm::vec3 half = glm::abs(Size * scale) * 0.5f;
    const glm::vec3 center = transform.Position() + rotation * (Center * scale);

    // In the box's own frame the distances along the ray stay the same (rotation only).
    const glm::vec3 origin = inverse * (ray.Origin - center);
    const glm::vec3 direction = inverse * ray.Direction;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these two faces, so dividing would give huge or undefined
        // distances. It lies between them along its whole length or misses the box.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) {
                return false;
            }
            continue;
        }
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        // The last axis to be entered decides the face that is hit. With half extents of 1, an
        // origin at x = -5 and direction +x, near is 4 and far is 6, so enter becomes 4 on axis 0.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        if (far < exit) {
            exit = far;
        }
        if (enter > exit) {
            return false;
        }
    }
    // A negative entry means that the origin is already inside the box or past it.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    distance = enter;
    glm::vec3 local(0.0f);
    // The face entered looks back against the ray: travel along +x comes in through the -x face.
    local[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = rotation * local;
    return true;
}

} // namespace engine::physics
