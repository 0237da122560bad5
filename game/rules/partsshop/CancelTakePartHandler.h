#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class VehiclePart;
}
namespace App::PartsShop {
class PartsShopState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::PartsShop::Commands {

struct CancelTakePartCommandFields {
    // True when the part was in the picking queue and has been released.
    using Reply = bool;
    explicit CancelTakePartCommandFields(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

// Takes a part out of the picking queue; it stays on its vehicle, free for anyone again.
class CancelTakePartHandler final : public engine::mediator::IRequestHandler<CancelTakePartCommandFields> {
public:
    using CancelTakePartCommand = CancelTakePartCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, PartsShopState&, Quillaret::Common::IFeatureLogger&>;
    CancelTakePartHandler(engine::mediator::Mediator& mediator, PartsShopState& partsShopState,
                          Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _partsShopState(partsShopState)
        , _logger(logger) {}

    bool Handle(const CancelTakePartCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    PartsShopState& _partsShopState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
