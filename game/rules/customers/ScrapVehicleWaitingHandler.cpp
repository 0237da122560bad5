/*
 * Admits a truck to the waiting list when its drive state and both lists allow it; otherwise
 * replies true with nothing changed.
 */
#include "game/rules/customers/ScrapVehicleWaitingHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

ScrapVehicleWaitingHandler::ScrapVehicleWaitingHandler(GameState& gameState)
    : _gameState(gameState) {}

bool ScrapVehicleWaitingHandler::Handle(const ScrapVehicleWaitingCommand& command) {
    AppData::Entities::IScrapVehicleView* truck = command.ScrapVehicleBehavior;
    ScrapVehicleState& trucks = _gameState.ScrapVehicleState;
    // The null test must stay first, as the next two calls use the pointer. The Contains tests
    // keep the waiting list free of duplicates and unlisted trucks.
    if (truck == nullptr || !truck->TravelCompleted() || truck->Collected() ||
        !trucks.ScrapTrucks.Contains(truck) || trucks.ScrapTrucksWaiting.Contains(truck)) {
        return true;
    }
    trucks.ScrapTrucksWaiting.Add(truck);
    return true;
}

} // namespace App::Customers::Commands
