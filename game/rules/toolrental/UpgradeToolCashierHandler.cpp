#include "game/rules/toolrental/UpgradeToolCashierHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "engine/mediator/Mediator.h"

namespace App::ToolRental::Commands {

UpgradeToolCashierHandler::Reply UpgradeToolCashierHandler::Handle(const UpgradeToolCashierCommand& command) {
    AppData::Upgrades::EntityUpgrade* levelled = &command.Upgrade;
    if (!Upgrades::CanPurchase(*levelled, _stageState, _logger)) {
        return nullptr;
    }
    if (levelled->CurrentLevel().Value() == 0) {
        // When the bought desk has no free seat another desk may be hired in its place; that desk's
        // upgrade is the one that must rise, or the desks in service and the saved levels disagree.
        if (auto* hired = _mediator.Send(AddToolRentalCashierHandler::AddToolRentalCashierCommand(levelled));
            hired != nullptr) {
            levelled = hired;
        }
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(*levelled))) {
        return nullptr;
    }
    return levelled;
}

} // namespace App::ToolRental::Commands
