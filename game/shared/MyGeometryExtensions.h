#pragma once

#include "engine/core/RectTransform.h"
#include "engine/random/IRandom.h"

#include <glm/vec3.hpp>

namespace App {

struct MyGeometryExtensions {
    MyGeometryExtensions() = delete;

    // The element's size delta scaled by its world scale, centred on its world position.
    static engine::core::Rect WorldRect(const engine::core::RectTransform& rectTransform);
    // Touching edges do not overlap, so a dragged item must really cover its drop target.
    static bool Overlaps(const engine::core::RectTransform& a, const engine::core::RectTransform& b);
    // A point `distance` away from `a` in a random direction of the x-y plane.
    static glm::vec3 OffsetRandomDistanceFromOrigin(const glm::vec3& a, float distance,
                                                    engine::random::IRandom& random);
};

} // namespace App
