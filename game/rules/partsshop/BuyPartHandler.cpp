/*
 * Sells one stored part: it leaves the storage, its value is added to the stage's money and the
 * department's income, the sales count rises, and the yard is told last.
 */
#include "game/rules/partsshop/BuyPartHandler.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <string>

namespace App::PartsShop::Commands {

bool BuyPartHandler::Handle(const BuyPartCommand& command) {
    const auto& part = command.Part;
    // Two desks may sell from the same storage; only the first sale of a part is paid.
    if (!_partsShopState.IsStored(part)) {
        _logger.Warning("unable to sell part " + (part != nullptr ? part->Name : std::string("(none)")) +
                        ": it is not in the parts storage");
        return false;
    }
    // Removed before any payment, so a later command for the same part fails the storage check.
    _partsShopState.PartStorage().RemoveItem(part);
    auto& money = _gameState.StageState.Money;
    money.Set(money.Value() + part->Value);
    _partsShopState.SetPartsDepartmentIncome(_partsShopState.PartsDepartmentIncome() + part->Value);
    _partsShopState.PartsShopPartsSold.Set(_partsShopState.PartsShopPartsSold.Value() + 1);
    // Sent after the other updates, so its handler finds storage, money and sales count already
    // changed.
    _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    return true;
}

} // namespace App::PartsShop::Commands
