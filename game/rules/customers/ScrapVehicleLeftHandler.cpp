#include "game/rules/customers/ScrapVehicleLeftHandler.h"

#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

ScrapVehicleLeftHandler::ScrapVehicleLeftHandler(ScrapVehicleState& scrapVehicleState)
    : _scrapVehicleState(scrapVehicleState) {}

bool ScrapVehicleLeftHandler::Handle(const ScrapVehicleLeftCommand& command) {
    _scrapVehicleState.ScrapTrucksWaiting.Remove(command.ScrapVehicleBehavior);
    return true;
}

} // namespace App::Customers::Commands
