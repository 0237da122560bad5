/*
 * Passes the free desks, the cashiers in service and the configured upgrades to HireDesk, with the
 * command's upgrade as the one asked for, and turns the outcome into a reply.
 */
#include "game/rules/servicearea/AddCheckoutCashierHandler.h"

#include "game/model/configs/CheckoutConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/DeskHiring.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::ServiceArea::Commands {

AddCheckoutCashierHandler::Reply AddCheckoutCashierHandler::Handle(const AddCheckoutCashierCommand& command) {
    const DeskHire hire = HireDesk(_junkyardState.AvailableCashiers, _junkyardState.Cashiers,
                                   _checkoutConfig.CashierUpgrades, &command.Upgrade);
    switch (hire.Refusal) {
    case DeskHireRefusal::None:
        // Reply with the hired upgrade rather than the command's, since the two can differ.
        return hire.Upgrade;
    case DeskHireRefusal::NoUpgradeLeft:
        _logger.Warning("no checkout cashier upgrade with level 0 to hire a desk for " +
                        command.Upgrade.Name);
        return nullptr;
    // Refused without a log entry, unlike a lack of upgrades; the caller sees null in both cases.
    case DeskHireRefusal::NoFreeDesk:
        return nullptr;
    }
    return nullptr;
}

} // namespace App::ServiceArea::Commands
