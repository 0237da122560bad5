/*
 * Finds the world position of a queue slot by stepping back from the line start.
 */
#include "game/world/lines/CustomerLineStraight.h"

#include "engine/core/Transform.h"

namespace App {

CustomerLineStraight::CustomerLineStraight(engine::core::Transform& lineStart,
                                           IIdGenerator<std::int64_t>& idGenerator,
                                           std::shared_ptr<Quillaret::Common::IFeatureLogger> logger)
    : BaseCustomerLine(lineStart, idGenerator, std::move(logger)) {}

glm::vec3 CustomerLineStraight::CalculateWorldPosition(int linePosition) const {
    // With a spacing of 1.5, slot 0 gives distance 0 and slot 3 gives 4.5 behind the start.
    const float distance = CUSTOMER_LINE_SPACING * static_cast<float>(linePosition);
    return LineStart().Position() - distance * LineStart().Forward();
}

} // namespace App
