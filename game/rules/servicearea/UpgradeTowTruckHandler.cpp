/*
 * Handles the purchase of a tow truck level. An allowed purchase at level 0 first adds a new truck
 * to the service-area state; at each level the completion command follows, and its answer decides
 * between the upgrade and null.
 */
#include "game/rules/servicearea/UpgradeTowTruckHandler.h"

#include "game/model/jobs/TowTruck.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "engine/mediator/Mediator.h"

#include <memory>

namespace App::ServiceArea::Commands {

UpgradeTowTruckHandler::Reply UpgradeTowTruckHandler::Handle(const UpgradeTowTruckCommand& command) {
    auto& upgrade = command.Upgrade;
    // Stops here before a truck is created or a command is sent.
    if (!Upgrades::CanPurchase(upgrade, _stageState, _logger)) {
        return nullptr;
    }
    // The level rises only after this, so level 0 is the purchase of the machine itself.
    if (upgrade.CurrentLevel().Value() == 0) {
        // The state's list shares ownership of the truck, which keeps it alive after this call.
        _serviceAreaState.TowTrucks.Add(
            std::shared_ptr<AppData::Entities::TowTruck>(_towTruckFactory.Create(upgrade)));
    }
    if (!_mediator.Send(Upgrades::Commands::UpgradeCompletedCommand(upgrade))) {
        return nullptr;
    }
    return &upgrade;
}

} // namespace App::ServiceArea::Commands
