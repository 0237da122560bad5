/*
 * Buys a cashier level through the shared BuyDeskLevel routine and supplies only the step that is
 * particular to checkout desks.
 */
#include "game/rules/servicearea/UpgradeCashierHandler.h"

#include "game/rules/servicearea/AddCheckoutCashierHandler.h"
#include "game/rules/upgrades/DeskLevelPurchase.h"

#include "engine/mediator/Mediator.h"

namespace App::ServiceArea::Commands {

UpgradeCashierHandler::Reply UpgradeCashierHandler::Handle(const UpgradeCashierCommand& command) {
    return Upgrades::BuyDeskLevel(
        command.Upgrade, _stageState, _mediator, _logger,
        [](engine::mediator::Mediator& mediator, AppData::Upgrades::EntityUpgrade& bought) {
            // The reply becomes the lambda's result, which tells BuyDeskLevel whose desk was
            // hired.
            return mediator.Send(AddCheckoutCashierHandler::AddCheckoutCashierCommand(bought));
        });
}

} // namespace App::ServiceArea::Commands
