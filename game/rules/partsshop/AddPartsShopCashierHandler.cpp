/*
 * Hires a parts shop desk by handing the desk lists and cashier upgrades to HireDesk, then turns
 * its outcome into a reply: the hired upgrade, or null with a warning.
 */
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/DeskHiring.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::PartsShop::Commands {

AddPartsShopCashierHandler::Reply
AddPartsShopCashierHandler::Handle(const AddPartsShopCashierCommand& command) {
    const DeskHire hire = HireDesk(_partsShopState.AvailableCashiers, _partsShopState.Cashiers,
                                   _config.CashierUpgrades, command.Upgrade);
    switch (hire.Refusal) {
    case DeskHireRefusal::None:
        return hire.Upgrade;
    case DeskHireRefusal::NoUpgradeLeft:
        _logger.Warning("no parts cashier upgrade at level 0 is left to hire a desk");
        return nullptr;
    case DeskHireRefusal::NoFreeDesk:
        // This case relies on HireDesk naming the upgrade it found no desk for, as its name is
        // read here.
        _logger.Warning("no free parts department desk for " + hire.Upgrade->Name);
        return nullptr;
    }
    // Reached only by a refusal value without a case above, which then yields null with no
    // warning.
    return nullptr;
}

} // namespace App::PartsShop::Commands
