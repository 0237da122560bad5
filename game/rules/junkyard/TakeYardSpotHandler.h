/*
 * Declares the request for any free yard spot and the handler that answers it from the yard state.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class YardSpotComponent;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Junkyard::Commands {

// Carries no data, because the caller cannot ask for a particular spot.
struct TakeYardSpotCommand {
    using Reply = YardSpotComponent*;
};

// Reserves the first free yard spot; null when none is free.
class TakeYardSpotHandler final : public engine::mediator::IRequestHandler<Commands::TakeYardSpotCommand> {
public:
    using TakeYardSpotCommand = Commands::TakeYardSpotCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, JunkyardState&>;
    TakeYardSpotHandler(Quillaret::Common::IFeatureLogger& logger, JunkyardState& junkyardState);

    // The caller must check for null, and the spot stays out of the free list until something adds
    // it back.
    YardSpotComponent* Handle(const TakeYardSpotCommand& command) override;

private:
    // Borrowed references that must stay valid while the handler is in use.
    Quillaret::Common::IFeatureLogger& _logger;
    JunkyardState& _junkyardState;
};

} // namespace App::Junkyard::Commands
