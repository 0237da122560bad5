/*
 * Removes a part from the department's storage for good, then announces the change to the yard's
 * parts. A part that is not stored changes nothing and sends nothing.
 */
#include "game/rules/partsshop/ScrapPartHandler.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <string>

namespace App::PartsShop::Commands {

bool ScrapPartHandler::Handle(const ScrapPartCommand& command) {
    const auto& part = command.Part;
    // IsStored also answers false for null, so past this check the part can be used freely.
    if (!_partsShopState.IsStored(part)) {
        _logger.Warning("unable to scrap part " + (part != nullptr ? part->Name : std::string("(none)")) +
                        ": it is not in the parts storage");
        return false;
    }
    _partsShopState.PartStorage().RemoveItem(part);
    _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    return true;
}

} // namespace App::PartsShop::Commands
