/*
 * Gives the shared line behaviour a straight shape by overriding the slot position, and nests the
 * factory that makes such lines.
 */
#pragma once

#include "game/world/lines/BaseCustomerLine.h"
#include "game/world/lines/CustomerLineFactory.h"

#include "engine/di/Inject.h"

#include <memory>

namespace App {

// A desk's queue: slot 0 on the line start, the others behind it along its backward axis.
class CustomerLineStraight final : public BaseCustomerLine {
public:
    // Distance between neighbouring slots, so slot 2 is 3.0 from the start.
    static constexpr float CUSTOMER_LINE_SPACING = 1.5f;

    CustomerLineStraight(engine::core::Transform& lineStart, IIdGenerator<std::int64_t>& idGenerator,
                         std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);

    glm::vec3 CalculateWorldPosition(int linePosition) const override;

    class Factory;
};

// The constructor is inherited, so the Inject list has to follow the base constructor's
// parameters.
class CustomerLineStraight::Factory final
    : public CustomerLineFactory<CustomerLineStraight, AppData::Entities::IStraightCustomerLineFactory> {
public:
    using Inject =
        engine::di::Inject<IIdGenerator<std::int64_t>&, Quillaret::Common::FeatureLogger::Factory&>;
    using CustomerLineFactory::CustomerLineFactory;
};

} // namespace App
