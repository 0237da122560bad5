#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine::physics {

// A shape on its object that ray casts can hit. The object's layer is the collider's layer; the
// shape follows the object's world transform (position, rotation and lossy scale).
class Collider : public core::Component {
public:
    // The distance along the ray to where it enters the shape and the surface normal there, when
    // that is within maxDistance. A ray that starts inside the shape does not hit it, so a camera
    // or a probe inside a volume sees what lies beyond.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, float& distance,
                              glm::vec3& normal) const = 0;
};

} // namespace engine::physics
