#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Customers::Commands {

struct CustomerBuyPartCommand {
    using Reply = bool;
    explicit CustomerBuyPartCommand(float cost)
        : Cost(cost) {}
    const float Cost;
};

// A customer pays for one part at a checkout desk: the money comes in and the desk counts the sale.
class CustomerBuyPartHandler final
    : public engine::mediator::IRequestHandler<Commands::CustomerBuyPartCommand> {
public:
    using CustomerBuyPartCommand = Commands::CustomerBuyPartCommand;
    using Inject = engine::di::Inject<GameState&, Quillaret::Common::IFeatureLogger&>;
    CustomerBuyPartHandler(GameState& gameState, Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const CustomerBuyPartCommand& command) override;

private:
    GameState& _gameState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::Customers::Commands
