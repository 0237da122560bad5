#pragma once

#include "game/model/jobs/JobCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Junkyard::Commands {

// Frees the unloading area of that id once a forklift has lifted the vehicle off the truck.
class FreeUnloadingAreaHandler final
    : public engine::mediator::IRequestHandler<Commands::FreeUnloadingAreaCommand> {
public:
    using FreeUnloadingAreaCommand = Commands::FreeUnloadingAreaCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, GameState&>;
    FreeUnloadingAreaHandler(Quillaret::Common::IFeatureLogger& logger, GameState& gameState);

    bool Handle(const FreeUnloadingAreaCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    GameState& _gameState;
};

} // namespace App::Junkyard::Commands
