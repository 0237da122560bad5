/*
 * Puts a reserved part into the picking queue and announces the change. A null or already queued
 * part is refused with a warning and leaves the queue as it was.
 */
#include "game/rules/partsshop/TakePartByPlayerStartHandler.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <string>

namespace App::PartsShop::Commands {

bool TakePartByPlayerStartHandler::Handle(const TakePartByPlayerStartCommand& command) {
    const auto& part = command.Part;
    if (part == nullptr) {
        _logger.Warning("unable to queue no part");
        return false;
    }
    // A part queued twice would be taken off its vehicle, and stored, twice.
    if (_partsShopState.PickingParts.Contains(part)) {
        _logger.Warning("unable to queue part " + part->Name + ": it is already in the picking queue");
        return false;
    }
    // PartPickQueue works from the front of this queue, so parts are taken off in the order they
    // are added here.
    _partsShopState.PickingParts.Add(part);
    _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    return true;
}

} // namespace App::PartsShop::Commands
