/*
 * Hands the purchase of a desk level to the shared BuyDeskLevel, together with this department's
 * way of hiring a desk.
 */
#include "game/rules/partsshop/UpgradePartsShopCashierHandler.h"

#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/upgrades/DeskLevelPurchase.h"

#include "engine/mediator/Mediator.h"

namespace App::PartsShop::Commands {

UpgradePartsShopCashierHandler::Reply
UpgradePartsShopCashierHandler::Handle(const UpgradePartsShopCashierCommand& command) {
    return Upgrades::BuyDeskLevel(
        command.Upgrade, _stageState, _mediator, _logger,
        [](engine::mediator::Mediator& mediator, AppData::Upgrades::EntityUpgrade& bought) {
            // Hiring is tied to the bought upgrade here, whereas opening the department sends
            // null.
            return mediator.Send(AddPartsShopCashierHandler::AddPartsShopCashierCommand(&bought));
        });
}

} // namespace App::PartsShop::Commands
