/*
 * Buys a level of the service area by checking the purchase and then sending the completion
 * command; no object is created at any level.
 */
#include "game/rules/servicearea/UpgradeServiceAreaHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "engine/mediator/Mediator.h"

namespace App::ServiceArea::Commands {

UpgradeServiceAreaHandler::Reply UpgradeServiceAreaHandler::Handle(const UpgradeServiceAreaCommand& command) {
    auto& upgrade = command.Upgrade;
    // Checked first, so the completion command is sent only for an allowed purchase.
    if (!Upgrades::CanPurchase(upgrade, _stageState, _logger)) {
        return nullptr;
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(upgrade))) {
        return nullptr;
    }
    return &upgrade;
}

} // namespace App::ServiceArea::Commands
