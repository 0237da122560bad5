#pragma once

#include "game/world/lines/BaseCustomerLine.h"
#include "game/world/lines/CustomerLineFactory.h"

#include "engine/di/Inject.h"

#include <memory>

namespace App {

// A yard vehicle's queue: a ring around the centre by the world axes (the centre's rotation does not
// matter), slot 0 towards -z; 15 slots make a full turn.
class CustomerLineCircle final : public BaseCustomerLine {
public:
    static constexpr float RADIUS = 4.0f;
    static constexpr float DEGREES_PER_SLOT = 24.0f;

    CustomerLineCircle(engine::core::Transform& centre, IIdGenerator<std::int64_t>& idGenerator,
                       std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);

    glm::vec3 CalculateWorldPosition(int linePosition) const override;

    class Factory;
};

class CustomerLineCircle::Factory final
    : public CustomerLineFactory<CustomerLineCircle, AppData::Entities::ICircleCustomerLineFactory> {
public:
    using Inject =
        engine::di::Inject<IIdGenerator<std::int64_t>&, Quillaret::Common::FeatureLogger::Factory&>;
    using CustomerLineFactory::CustomerLineFactory;
};

} // namespace App
