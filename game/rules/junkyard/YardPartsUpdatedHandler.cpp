/*
 * Recomputes the yard's available part total from its vehicles and publishes it in one step.
 */
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/JunkyardState.h"

namespace App::Junkyard::Commands {

YardPartsUpdatedHandler::YardPartsUpdatedHandler(JunkyardState& junkyardState)
    : _junkyardState(junkyardState) {}

bool YardPartsUpdatedHandler::Handle(const YardPartsUpdatedCommand&) {
    // A full recount cannot drift as running additions could: vehicles with 3 and 5 available
    // parts give 8.
    std::int32_t available = 0;
    for (const auto& vehicle : _junkyardState.JunkVehiclesInYard) {
        if (vehicle != nullptr)
            available += static_cast<std::int32_t>(vehicle->AvailableParts().size());
    }
    _junkyardState.AvailablePartsInYard.Set(available);
    return true;
}

} // namespace App::Junkyard::Commands
