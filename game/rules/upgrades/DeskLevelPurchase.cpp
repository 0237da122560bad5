/*
 * Buys one level of a desk upgrade in three steps: the purchase guard, the hiring while the level
 * is still 0, and the completion command that pays and raises the level.
 */
#include "game/rules/upgrades/DeskLevelPurchase.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"

#include "engine/mediator/Mediator.h"

namespace App::Upgrades {

AppData::Upgrades::EntityUpgrade* BuyDeskLevel(AppData::Upgrades::EntityUpgrade& bought,
                                               const StageState& stageState,
                                               engine::mediator::Mediator& mediator,
                                               Quillaret::Common::IFeatureLogger& logger, HireDesk hire) {
    AppData::Upgrades::EntityUpgrade* levelled = &bought;
    if (!CanPurchase(*levelled, stageState, logger)) {
        return nullptr;
    }
    // The hire may name another upgrade to level; a null reply keeps the one bought.
    if (levelled->CurrentLevel().Value() == 0) {
        if (auto* hired = hire(mediator, *levelled); hired != nullptr) {
            levelled = hired;
        }
    }
    // The completion checks levelled afresh, which may not be the upgrade guarded above, so it can
    // still refuse.
    if (!mediator.Send(Commands::UpgradeCompletedCommand(*levelled))) {
        return nullptr;
    }
    return levelled;
}

} // namespace App::Upgrades
