#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class TowTruckJob;
}
namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct CancelTowTruckJobCommand {
    using Reply = bool;
    explicit CancelTowTruckJobCommand(std::shared_ptr<AppData::Entities::TowTruckJob> towTruckJob)
        : TowTruckJob(std::move(towTruckJob)) {}
    const std::shared_ptr<AppData::Entities::TowTruckJob> TowTruckJob;
};

// Cancels a pickup that no tow truck has taken yet: off the board and the marketplace list, and a
// bought vehicle's cost back. A pickup under way is not cancelled.
class CancelTowTruckJobHandler final
    : public engine::mediator::IRequestHandler<Commands::CancelTowTruckJobCommand> {
public:
    using CancelTowTruckJobCommand = Commands::CancelTowTruckJobCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, GameState&>;
    CancelTowTruckJobHandler(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                             GameState& gameState);

    bool Handle(const CancelTowTruckJobCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
};

} // namespace App::Jobs::Commands
