/*
 * Handles the purchase of a forklift level: it checks that the purchase is allowed, creates the
 * machine if the level is still 0, then sends the completion command. The caller gets back the
 * upgrade it passed in, or null.
 */
#include "game/rules/servicearea/UpgradeForkliftHandler.h"

#include "game/model/jobs/ForkLift.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "engine/mediator/Mediator.h"

#include <memory>

namespace App::ServiceArea::Commands {

UpgradeForkliftHandler::Reply UpgradeForkliftHandler::Handle(const UpgradeForkliftCommand& command) {
    auto& upgrade = command.Upgrade;
    // Checked first, so a refused purchase neither creates a forklift nor sends the command.
    if (!Upgrades::CanPurchase(upgrade, _stageState, _logger)) {
        return nullptr;
    }
    // The level rises only after this, so level 0 is the purchase of the machine itself.
    if (upgrade.CurrentLevel().Value() == 0) {
        // The list holds a shared pointer, so the forklift outlives this call.
        _serviceAreaState.ForkLifts.Add(
            std::shared_ptr<AppData::Entities::ForkLift>(_forkliftFactory.Create(upgrade)));
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(upgrade))) {
        return nullptr;
    }
    return &upgrade;
}

} // namespace App::ServiceArea::Commands
