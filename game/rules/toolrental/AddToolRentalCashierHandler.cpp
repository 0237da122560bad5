/*
 * Hires a tool rental desk through the shared HireDesk routine, handing it the free desks, the
 * desks in service and the configured upgrades, and turns its result into a reply and a warning.
 */
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/DeskHiring.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::ToolRental::Commands {

AddToolRentalCashierHandler::Reply
AddToolRentalCashierHandler::Handle(const AddToolRentalCashierCommand& command) {
    const DeskHire hire = HireDesk(_toolRentalState.AvailableCashiers, _toolRentalState.Cashiers,
                                   _config.CashierUpgrades, command.Upgrade);
    switch (hire.Refusal) {
    case DeskHireRefusal::None:
        return hire.Upgrade;
    case DeskHireRefusal::NoUpgradeLeft:
        _logger.Warning("no tool rental cashier upgrade at level 0 is left to hire a desk");
        return nullptr;
    case DeskHireRefusal::NoFreeDesk:
        // This relies on HireDesk setting Upgrade along with this refusal, since its name is read
        // here.
        _logger.Warning("no free tool rental desk for " + hire.Upgrade->Name);
        return nullptr;
    }
    // Reached only if Refusal holds none of the listed values.
    return nullptr;
}

} // namespace App::ToolRental::Commands
