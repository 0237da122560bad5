/*
 * Places queue slots on a horizontal ring, computed afresh from the centre's current position on
 * each call.
 */
#include "game/world/lines/CustomerLineCircle.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace App {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
} // namespace

CustomerLineCircle::CustomerLineCircle(engine::core::Transform& centre,
                                       IIdGenerator<std::int64_t>& idGenerator,
                                       std::shared_ptr<Quillaret::Common::IFeatureLogger> logger)
    : BaseCustomerLine(centre, idGenerator, std::move(logger)) {}

glm::vec3 CustomerLineCircle::CalculateWorldPosition(int linePosition) const {
    const glm::vec3& centre = LineStart().Position();
    // Slot 5 is at 120 degrees, about 3.46 below the centre in x and 2 above it in z. Slot 15
    // lands on slot 0 again.
    const float angle = static_cast<float>(linePosition) * DEGREES_PER_SLOT * DegreesToRadians;
    return {centre.x - RADIUS * std::sin(angle), centre.y, centre.z - RADIUS * std::cos(angle)};
}

} // namespace App
