/*
 * Raises a card by one level unless it is at its maximum, then refreshes the card and the card
 * totals.
 */
#include "game/rules/rewards/RewardCardHandler.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/rewards/CardState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

namespace App::Rewards::Commands {

RewardCardHandler::RewardCardHandler(Quillaret::Common::IFeatureLogger& logger, CardState& cardState)
    : _logger(logger)
    , _cardState(cardState) {}

bool RewardCardHandler::Handle(const RewardCardCommand& command) {
    AppData::Upgrades::EntityUpgrade& card = command.Card;
    // With 10 levels, a card at 9 passes and one at 10 is refused, leaving the card and totals
    // untouched.
    if (card.CurrentLevel().Value() >= card.Levels) {
        _logger.Error(engine::text::Format("unable to reward card {0} already have {1}", card.DisplayName,
                                           card.CurrentLevel().Value()));
        return false;
    }
    card.IncreaseLevel();
    card.Update();
    // Comes after the level change, so the totals are worked out from the new level.
    _cardState.CalculateTotalCards();
    return true;
}

} // namespace App::Rewards::Commands
