/*
 * Takes the truck off the waiting list alone; it stays in ScrapTrucks until it is deleted or the
 * stage is left.
 */
#include "game/rules/customers/ScrapVehicleLeftHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

ScrapVehicleLeftHandler::ScrapVehicleLeftHandler(GameState& gameState)
    : _gameState(gameState) {}

bool ScrapVehicleLeftHandler::Handle(const ScrapVehicleLeftCommand& command) {
    _gameState.ScrapVehicleState.ScrapTrucksWaiting.Remove(command.ScrapVehicleBehavior);
    return true;
}

} // namespace App::Customers::Commands
