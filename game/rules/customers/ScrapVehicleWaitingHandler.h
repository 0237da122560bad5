#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Entities {
class IScrapVehicleView;
}
namespace App {
class GameState;
}

namespace App::Customers::Commands {

struct ScrapVehicleWaitingCommand {
    using Reply = bool;
    explicit ScrapVehicleWaitingCommand(AppData::Entities::IScrapVehicleView* scrapVehicleBehavior)
        : ScrapVehicleBehavior(scrapVehicleBehavior) {}
    AppData::Entities::IScrapVehicleView* const ScrapVehicleBehavior;
};

// A scrap truck reports that its drive state changed. Only a listed truck that stands at the pickup
// with its load not yet collected joins the waiting trucks, and only once, so reports on the way
// home leave no entries behind.
class ScrapVehicleWaitingHandler final
    : public engine::mediator::IRequestHandler<Commands::ScrapVehicleWaitingCommand> {
public:
    using ScrapVehicleWaitingCommand = Commands::ScrapVehicleWaitingCommand;
    using Inject = engine::di::Inject<GameState&>;
    explicit ScrapVehicleWaitingHandler(GameState& gameState);

    bool Handle(const ScrapVehicleWaitingCommand& command) override;

private:
    GameState& _gameState;
};

} // namespace App::Customers::Commands
