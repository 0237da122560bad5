/*
 * Handles the purchase of a parking level: it checks that the level can rise and be paid for, adds
 * the spots of the next level to a lot's free list, then sends the completion command that pays.
 * The next level is read at the start, before the completion raises the current one. Which lot
 * grows depends on whose level property the upgrade holds.
 */
#include "game/rules/upgrades/UpgradeParkingLotHandler.h"

#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::Upgrades::Commands {

namespace {

using ParkingSpotList = Junkyard::JunkyardState::ParkingSpotList;

// Appends the lot's spots of `level` that are not free yet, in the lot's order.
void OpenSpotsOfLevel(const ParkingSpotList& spots, ParkingSpotList& freeSpots, std::int32_t level) {
    // Only the exact level matches, so a lower spot missing from the free list is not put back.
    // For spots of levels 1, 2, 2 and level 2, the second and third are added unless already
    // listed.
    for (int i = 0; i < spots.Count(); ++i) {
        const auto& spot = spots[i];
        if (spot->Level == level && !freeSpots.Contains(spot)) {
            freeSpots.Add(spot);
        }
    }
}

} // namespace

UpgradeParkingLotHandler::UpgradeParkingLotHandler(GameState& gameState, engine::mediator::Mediator& mediator,
                                                   Quillaret::Common::IFeatureLogger& featureLogger,
                                                   AppData::Configs::ParkingConfig& parkingConfig,
                                                   AppData::Configs::PartsShopConfig& partsShopConfig)
    : _gameState(gameState)
    , _mediator(mediator)
    , _featureLogger(featureLogger)
    , _parkingConfig(parkingConfig)
    , _partsShopConfig(partsShopConfig) {}

AppData::Upgrades::EntityUpgrade* UpgradeParkingLotHandler::Handle(const UpgradeParkingLotCommand& command) {
    auto& upgrade = command.Upgrade;
    const std::int32_t current = upgrade.CurrentLevel().Value();
    const std::int32_t next = upgrade.NextLevel();
    // Without a level above the current one there are no spots to open; this is logged as an
    // error, where the guard's refusals are warnings.
    if (!(current < next)) {
        _featureLogger.Error(engine::text::Format("Tried to upgrade current {0} level {1} to {2}",
                                                  upgrade.Name, current, next));
        return nullptr;
    }
    // Must run before the spots are opened: the completion makes the same check, but only after
    // the free lists have changed.
    if (!CanPurchase(upgrade, _gameState.StageState, _featureLogger)) {
        return nullptr;
    }

    auto& junkyard = _gameState.JunkyardState;
    // The parts department's own parking upgrade extends its own lot; with shared parking that lot
    // is the checkout's, whose levels follow the checkout upgrade, so it opens nothing of its own.
    const bool partsShopLot =
        _partsShopConfig.HasParkingUpgrade && &_partsShopConfig.ParkingLevel == &upgrade.CurrentLevel();
    // The test above compares the addresses of the level properties, not their values, so two
    // upgrades both at level 2 are still told apart.
    if (!partsShopLot) {
        OpenSpotsOfLevel(junkyard.ParkingSpots, junkyard.FreeParkingSpots, next);
    } else if (!_parkingConfig.SharedParking) {
        OpenSpotsOfLevel(junkyard.PartsShopParkingSpots, junkyard.PartsShopFreeParkingSpots, next);
    }

    // A parts shop upgrade under shared parking arrives here with no spot opened and is still paid
    // for and raised.
    if (!_mediator.Send(UpgradeCompletedCommand(upgrade))) {
        return nullptr;
    }
    return &upgrade;
}

} // namespace App::Upgrades::Commands
