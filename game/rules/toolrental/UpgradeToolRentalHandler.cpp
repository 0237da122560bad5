/*
 * Checks that the level can be bought, hires a first desk if the rental is still at level 0, then
 * sends the completion. The reply is null when the check or the completion fails.
 */
#include "game/rules/toolrental/UpgradeToolRentalHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

namespace App::ToolRental::Commands {

UpgradeToolRentalHandler::Reply UpgradeToolRentalHandler::Handle(const UpgradeToolRentalCommand& command) {
    auto& rental = command.Upgrade;
    if (!Upgrades::CanPurchase(rental, _stageState, _logger)) {
        return nullptr;
    }
    // Read before the completion is sent, while the level is still the old one; going from 1 to 2
    // hires no desk.
    if (rental.CurrentLevel().Value() == 0) {
        // Opening the rental brings its first desk with it; that desk's level is a gift, not a purchase.
        auto* desk = _mediator.Send(AddToolRentalCashierHandler::AddToolRentalCashierCommand(nullptr));
        if (desk == nullptr) {
            // A missing desk does not stop the purchase; it is only logged.
            _logger.Warning("the tool rental " + rental.Name + " opens without a cashier: no desk is free");
        } else {
            desk->IncreaseLevel();
            desk->Update();
        }
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(rental))) {
        return nullptr;
    }
    return &rental;
}

} // namespace App::ToolRental::Commands
