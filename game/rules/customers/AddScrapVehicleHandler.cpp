/*
 * Passes the load record to ScrapVehicleState, which spawns and lists the truck, and replies with
 * the address of that view, so never with null.
 */
#include "game/rules/customers/AddScrapVehicleHandler.h"

#include "game/rules/customers/ScrapVehicleState.h"

namespace App::Customers::Commands {

AddScrapVehicleHandler::AddScrapVehicleHandler(ScrapVehicleState& scrapVehicleState)
    : _scrapVehicleState(scrapVehicleState) {}

AppData::Entities::IScrapVehicleView* AddScrapVehicleHandler::Handle(const AddScrapVehicleCommand& command) {
    return &_scrapVehicleState.AddScrapVehicle(command.Offer);
}

} // namespace App::Customers::Commands
