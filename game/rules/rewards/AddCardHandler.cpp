/*
 * Sells one card level for gems: it finds the stage's card by the asked upgrade's name, checks
 * price and level cap, takes the gems and raises the level. The checks come before the first
 * write. After the payment the order matters: the level rises, the upgrade is updated, the total
 * is recounted, and then CardPurchased tells its observers.
 */
#include "game/rules/rewards/AddCardHandler.h"

#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

namespace App::Rewards::Commands {

AddCardHandler::AddCardHandler(Quillaret::Common::IFeatureLogger& logger, CardState& cardState,
                               RewardsState& rewardsState)
    : _logger(logger)
    , _cardState(cardState)
    , _rewardsState(rewardsState) {}

bool AddCardHandler::Handle(const AddCardCommand& command) {
    const AppData::Upgrades::EntityUpgrade& asked = command.Card;
    // Looked up first, so a card the stage does not have costs nothing.
    AppData::Cards::Card* card = _cardState.FindCard(asked.Name);
    if (card == nullptr) {
        _logger.Error("card not found for upgrade " + asked.Name);
        return false;
    }
    // From here on the stage's own upgrade is used; the one in the command served just for its
    // name.
    AppData::Upgrades::EntityUpgrade& upgrade = card->Upgrade;
    const std::int32_t gems = _rewardsState.Gems.Value();
    const float cost = upgrade.UpgradeCost();
    // Compares the unrounded cost: with 10 gems a cost of 10.0 passes and 10.4 is refused.
    if (cost > static_cast<float>(gems)) {
        _logger.Error(engine::text::Format("{0:N0} gems available cannot buy {1} costing {2}", gems,
                                           upgrade.DisplayName, cost));
        return false;
    }
    if (upgrade.CurrentLevel().Value() >= upgrade.Levels) {
        _logger.Error(engine::text::Format("unable to buy anymore cards {0} already have {1}",
                                           upgrade.DisplayName, upgrade.CurrentLevel().Value()));
        return false;
    }
    // The cost is at most the whole-gem balance, so the rounded cost never takes it below zero.
    _rewardsState.Gems.Set(gems - engine::text::RoundToEven(cost));
    upgrade.IncreaseLevel();
    upgrade.Update();
    // Sums the current levels, so it has to follow IncreaseLevel to count the new one.
    _cardState.CalculateTotalCards();
    _cardState.CardPurchased.OnNext(card);
    return true;
}

} // namespace App::Rewards::Commands
