/*
 * Hands the command's truck to ScrapVehicleState, which delists it and returns it to the pool.
 */
#include "game/rules/customers/DeleteScrapVehicleHandler.h"

#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

DeleteScrapVehicleHandler::DeleteScrapVehicleHandler(ScrapVehicleState& scrapVehicleState)
    : _scrapVehicleState(scrapVehicleState) {}

bool DeleteScrapVehicleHandler::Handle(const DeleteScrapVehicleCommand& command) {
    // The state takes a reference, so a null pointer has to stop here.
    if (command.ScrapVehicle != nullptr) {
        _scrapVehicleState.DeleteScrapVehicle(*command.ScrapVehicle);
    }
    return true;
}

} // namespace App::Customers::Commands
