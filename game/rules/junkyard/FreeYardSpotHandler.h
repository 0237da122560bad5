/*
 * Carries a yard spot to the handler that lists it as free, after which a drop there needs no
 * reservation.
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

struct FreeYardSpotCommand {
    using Reply = bool;
    explicit FreeYardSpotCommand(YardSpotComponent& yardSpot)
        : YardSpot(yardSpot) {}
    // A reference, so the handler needs no null check. Its address goes into the free list and
    // must stay valid after the command is gone.
    YardSpotComponent& YardSpot;
};

// Puts an emptied spot back at the end of the free list, whatever its level.
class FreeYardSpotHandler final : public engine::mediator::IRequestHandler<Commands::FreeYardSpotCommand> {
public:
    using FreeYardSpotCommand = Commands::FreeYardSpotCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, JunkyardState&>;
    FreeYardSpotHandler(Quillaret::Common::IFeatureLogger& logger, JunkyardState& junkyardState);

    // True once the spot is added; false, with a warning and an unchanged list, if it was there
    // already.
    bool Handle(const FreeYardSpotCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    JunkyardState& _junkyardState;
};

} // namespace App::Junkyard::Commands
