#include "game/rules/partsshop/CancelTakePartHandler.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <string>

namespace App::PartsShop::Commands {

bool CancelTakePartHandler::Handle(const CancelTakePartCommand& command) {
    const auto& part = command.Part;
    // Only a queued part is released: clearing the flags of any other part would free a part a
    // customer holds, or one already in storage.
    if (part == nullptr || !_partsShopState.PickingParts.Contains(part)) {
        _logger.Warning("unable to cancel taking part " +
                        (part != nullptr ? part->Name : std::string("(none)")) +
                        ": it is not in the picking queue");
        return false;
    }
    part->TakenByPlayer.Set(false);
    part->TakenByCustomer.Set(false);
    part->TakenByManager.Set(false);
    _partsShopState.PickingParts.Remove(part);
    _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    return true;
}

} // namespace App::PartsShop::Commands
