#pragma once

#include "game/model/jobs/JobCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}

namespace App::Marketplace::Commands {

// Closes a delivered pickup: the job leaves the board and the queue, and its vehicle waits for a yard
// spot. A job that is not in the queue changes nothing, so a pickup is never closed twice.
class RemovePickupHandler final : public engine::mediator::IRequestHandler<Commands::RemovePickupCommand> {
public:
    using RemovePickupCommand = Commands::RemovePickupCommand;
    using Inject = engine::di::Inject<engine::mediator::Mediator&, GameState&>;
    RemovePickupHandler(engine::mediator::Mediator& mediator, GameState& gameState);

    bool Handle(const RemovePickupCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
};

} // namespace App::Marketplace::Commands
