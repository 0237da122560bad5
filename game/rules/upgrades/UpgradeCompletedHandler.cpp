/*
 * Finishes a purchase: it checks the upgrade, takes the price from the stage's money, raises the
 * level, refreshes the UpgradeState and then publishes the upgrade. The desk, parking and yard
 * purchases send its command last, after their own work.
 */
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Upgrades::Commands {

UpgradeCompletedHandler::UpgradeCompletedHandler(Quillaret::Common::IFeatureLogger& logger,
                                                 UpgradeState& upgradeState, StageState& stageState)
    : _logger(logger)
    , _upgradeState(upgradeState)
    , _stageState(stageState) {}

bool UpgradeCompletedHandler::Handle(const UpgradeCompletedCommand& command) {
    auto& upgrade = command.Upgrade;
    // Never pay for a level that cannot rise, nor with money the stage does not have.
    if (!CanPurchase(upgrade, _stageState, _logger)) {
        return false;
    }
    // The price is read before the level rises, so the sum paid belongs to the level being bought:
    // money 500 and price 120 leave 380.
    _stageState.Money.Set(_stageState.Money.Value() - upgrade.UpgradeCost());
    upgrade.IncreaseLevel();
    _upgradeState.UpdateUpgrade(upgrade);
    // Published after the level and the UpgradeState have changed, so subscribers read the new
    // level.
    _upgradeState.UpgradePurchased.OnNext(&upgrade);
    _logger.Trace(engine::text::Format("Completed upgrade for name={0} currentLevel={1}", upgrade.Name,
                                       upgrade.CurrentLevel().Value()));
    return true;
}

} // namespace App::Upgrades::Commands
