#pragma once

#include "game/model/vehicles/TakePartByPlayerStartCommand.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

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

// Queues a part the player or the department's manager reserves on a yard vehicle; the sender marks
// the part taken once it is queued.
class TakePartByPlayerStartHandler final
    : public engine::mediator::IRequestHandler<Commands::TakePartByPlayerStartCommand> {
public:
    using TakePartByPlayerStartCommand = Commands::TakePartByPlayerStartCommand;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, PartsShopState&, Quillaret::Common::IFeatureLogger&>;
    TakePartByPlayerStartHandler(engine::mediator::Mediator& mediator, PartsShopState& partsShopState,
                                 Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _partsShopState(partsShopState)
        , _logger(logger) {}

    bool Handle(const TakePartByPlayerStartCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    PartsShopState& _partsShopState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
