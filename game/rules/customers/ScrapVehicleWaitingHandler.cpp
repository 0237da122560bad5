#include "game/rules/customers/ScrapVehicleWaitingHandler.h"

#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

ScrapVehicleWaitingHandler::ScrapVehicleWaitingHandler(ScrapVehicleState& scrapVehicleState)
    : _scrapVehicleState(scrapVehicleState) {}

bool ScrapVehicleWaitingHandler::Handle(const ScrapVehicleWaitingCommand& command) {
    App::ScrapVehicleBehavior* truck = command.ScrapVehicleBehavior;
    if (truck == nullptr || !truck->TravelCompleted() || truck->Collected() ||
        !_scrapVehicleState.ScrapTrucks.Contains(truck) ||
        _scrapVehicleState.ScrapTrucksWaiting.Contains(truck)) {
        return true;
    }
    _scrapVehicleState.ScrapTrucksWaiting.Add(truck);
    return true;
}

} // namespace App::Customers::Commands
