/*
 * Decides from an upgrade's level and price and the stage's money whether one more level can be
 * bought; it only reads them and logs the reason for a refusal.
 */
#include "game/rules/upgrades/PurchaseGuard.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/StageState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Upgrades {

bool CanPurchase(const AppData::Upgrades::EntityUpgrade& upgrade, const StageState& stageState,
                 Quillaret::Common::IFeatureLogger& logger) {
    const auto level = upgrade.CurrentLevel().Value();
    // Tested before the price, so no cost is asked for past the top: level 3 of 3 stops here,
    // level 2 of 3 goes on.
    if (level >= upgrade.Levels) {
        logger.Warning(engine::text::Format("unable to purchase {0}: already at its top level {1}",
                                            upgrade.Name, level));
        return false;
    }
    const float money = stageState.Money.Value();
    // Exact money is enough: 100 against a cost of 100 passes, 99.5 does not.
    const float cost = upgrade.UpgradeCost();
    // A NaN price or purse never counts as covered.
    if (!(money >= cost)) {
        logger.Warning(engine::text::Format("unable to purchase {0}: cost {1} is more than money {2}",
                                            upgrade.Name, cost, money));
        return false;
    }
    return true;
}

} // namespace App::Upgrades
