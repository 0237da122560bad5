/*
 * Declares the notice that a scrap truck has driven off from the pickup and the handler that ends
 * its waiting.
 */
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

struct ScrapVehicleLeftCommand {
    using Reply = bool;
    explicit ScrapVehicleLeftCommand(AppData::Entities::IScrapVehicleView* scrapVehicleBehavior)
        : ScrapVehicleBehavior(scrapVehicleBehavior) {}
    // Not owned. The handler uses it just as a key into the waiting list and does not dereference
    // it, so the truck's own state plays no part.
    AppData::Entities::IScrapVehicleView* const ScrapVehicleBehavior;
};

// A scrap truck drives off from the pickup; one that was not waiting changes nothing.
class ScrapVehicleLeftHandler final
    : public engine::mediator::IRequestHandler<Commands::ScrapVehicleLeftCommand> {
public:
    using ScrapVehicleLeftCommand = Commands::ScrapVehicleLeftCommand;
    using Inject = engine::di::Inject<GameState&>;
    explicit ScrapVehicleLeftHandler(GameState& gameState);

    bool Handle(const ScrapVehicleLeftCommand& command) override;

private:
    GameState& _gameState;
};

} // namespace App::Customers::Commands
