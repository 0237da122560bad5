/*
 * Stateless geometry helpers: world rectangles built from an element's scale and position, an
 * overlap test that compares two of them, and a random offset in the x-y plane.
 */
#include "game/shared/MyGeometryExtensions.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace App {

engine::core::Rect MyGeometryExtensions::WorldRect(const engine::core::RectTransform& rectTransform) {
    const auto& transform = rectTransform.GetTransform();
    const glm::vec3& scale = transform.LossyScale();
    const glm::vec3& position = transform.Position();
    const glm::vec2 size{scale.x * rectTransform.SizeDelta().x, scale.y * rectTransform.SizeDelta().y};
    // Half the size is taken off the centre: width 4 at x 10 spans 8 to 12. Rotation plays no
    // part.
    const glm::vec2 min{position.x - size.x * 0.5f, position.y - size.y * 0.5f};
    return {min, min + size};
}

bool MyGeometryExtensions::Overlaps(const engine::core::RectTransform& a,
                                    const engine::core::RectTransform& b) {
    return WorldRect(a).Overlaps(WorldRect(b));
}

glm::vec3 MyGeometryExtensions::OffsetRandomDistanceFromOrigin(const glm::vec3& a, float distance,
                                                               engine::random::IRandom& random) {
    // The factor is pi / 180, since sin and cos take radians; an angle of 0 points along +y.
    const float radians = random.Range(0.0f, 360.0f) * 0.017453292f;
    return {a.x + std::sin(radians) * distance, a.y + std::cos(radians) * distance, a.z};
}

} // namespace App
