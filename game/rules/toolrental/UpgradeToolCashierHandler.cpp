/*
 * Leaves the purchase of a desk level to the shared BuyDeskLevel and supplies the rental's own way
 * of hiring a desk.
 */
#include "game/rules/toolrental/UpgradeToolCashierHandler.h"

#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/upgrades/DeskLevelPurchase.h"

#include "engine/mediator/Mediator.h"

namespace App::ToolRental::Commands {

UpgradeToolCashierHandler::Reply UpgradeToolCashierHandler::Handle(const UpgradeToolCashierCommand& command) {
    return Upgrades::BuyDeskLevel(
        command.Upgrade, _stageState, _mediator, _logger,
        [](engine::mediator::Mediator& mediator, AppData::Upgrades::EntityUpgrade& bought) {
            // Names the upgrade whose desk is wanted; UpgradeToolRentalHandler sends null here
            // instead.
            return mediator.Send(AddToolRentalCashierHandler::AddToolRentalCashierCommand(&bought));
        });
}

} // namespace App::ToolRental::Commands
