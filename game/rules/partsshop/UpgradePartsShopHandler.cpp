/*
 * Buys a level of the whole department: the purchase check comes first, then the first desk if the
 * department is still at level 0, then the completion command. The reply is the department's
 * upgrade, or null when the check or the completion refuses.
 */
#include "game/rules/partsshop/UpgradePartsShopHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

namespace App::PartsShop::Commands {

UpgradePartsShopHandler::Reply UpgradePartsShopHandler::Handle(const UpgradePartsShopCommand& command) {
    auto& department = command.Upgrade;
    if (!Upgrades::CanPurchase(department, _stageState, _logger)) {
        return nullptr;
    }
    if (department.CurrentLevel().Value() == 0) {
        // Opening the department hires its first desk; that desk's first level comes with it, unpaid.
        auto* cashier = _mediator.Send(AddPartsShopCashierHandler::AddPartsShopCashierCommand(nullptr));
        // A null reply means no desk was hired; that is only logged, and the department still
        // opens.
        if (cashier != nullptr) {
            cashier->IncreaseLevel();
            cashier->Update();
        } else {
            _logger.Warning("the parts department " + department.Name + " opens without a cashier");
        }
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(department))) {
        return nullptr;
    }
    return &department;
}

} // namespace App::PartsShop::Commands
