/*
 * Handles the purchase of a yard level: after the level and money checks it offers the yard spots
 * of the next level as available, then sends the completion command that pays and raises the
 * level. The completion comes last, so the spots are chosen by the level about to be reached.
 */
#include "game/rules/upgrades/UpgradeYardHandler.h"

#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::Upgrades::Commands {

UpgradeYardHandler::UpgradeYardHandler(GameState& gameState, engine::mediator::Mediator& mediator,
                                       Quillaret::Common::IFeatureLogger& featureLogger)
    : _gameState(gameState)
    , _mediator(mediator)
    , _featureLogger(featureLogger) {}

AppData::Upgrades::EntityUpgrade* UpgradeYardHandler::Handle(const UpgradeYardCommand& command) {
    auto& upgrade = command.Upgrade;
    const std::int32_t current = upgrade.CurrentLevel().Value();
    const std::int32_t next = upgrade.NextLevel();
    // An upgrade at level 2 whose next level is also 2 stops here, before any price is looked at.
    if (!(current < next)) {
        _featureLogger.Error(engine::text::Format("Tried to upgrade current {0} level {1} to {2}",
                                                  upgrade.Name, current, next));
        return nullptr;
    }
    // Checked here as well as in the completion, because by then the available list has already
    // changed.
    if (!CanPurchase(upgrade, _gameState.StageState, _featureLogger)) {
        return nullptr;
    }

    // A spot of a level not yet open is empty and unreserved; the checks keep a spot from being
    // listed twice or offered while it holds a vehicle all the same.
    auto& junkyard = _gameState.JunkyardState;
    for (int i = 0; i < junkyard.YardSpots.Count(); ++i) {
        YardSpotComponent* spot = junkyard.YardSpots[i];
        // Only spots of exactly the next level are offered; those of lower levels are left as they
        // are.
        if (spot->Level() == next && spot->Data.JunkVehicle == nullptr &&
            !junkyard.YardAvailableSpots.Contains(spot)) {
            junkyard.YardAvailableSpots.Add(spot);
        }
    }

    // The upgrade is replied only once the completion has taken the money.
    if (!_mediator.Send(UpgradeCompletedCommand(upgrade))) {
        return nullptr;
    }
    return &upgrade;
}

} // namespace App::Upgrades::Commands
