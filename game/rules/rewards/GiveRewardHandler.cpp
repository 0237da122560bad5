/*
 * Pays out a reward the player claims: Handle checks that it is still on offer, pays its bundled
 * items, pays the reward itself, and then closes the daily offer. ClaimReward does one payout by
 * type, sending cards and vehicles on through the mediator, and marks the reward claimed. Offline
 * earnings close their own offer inside ClaimReward, so they end the same way whether bundled or
 * claimed alone.
 */
#include "game/rules/rewards/GiveRewardHandler.h"

#include "game/frame/time/GameTimeManager.h"
#include "game/frame/time/ITimeService.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/AddTowTruckJobHandler.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardCardHandler.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/text/Format.h"
#include "engine/time/TimeSpan.h"

#include <algorithm>

namespace App::Rewards::Commands {

using AppData::RewardType;
using AppData::Entities::Reward;

GiveRewardHandler::GiveRewardHandler(Quillaret::Common::IFeatureLogger& logger,
                                     engine::mediator::Mediator& mediator, StageState& stageState,
                                     CardState& cardState, RewardsState& rewardsState,
                                     Save::SaveState& saveState, GameTimeManager& gameTime,
                                     ITimeService& timeService, engine::random::IRandom& random)
    : _logger(logger)
    , _mediator(mediator)
    , _stageState(stageState)
    , _cardState(cardState)
    , _rewardsState(rewardsState)
    , _saveState(saveState)
    , _gameTime(gameTime)
    , _timeService(timeService)
    , _random(random) {}

bool GiveRewardHandler::Handle(const GiveRewardCommand& command) {
    Reward* const reward = command.Reward.get();
    // Paid once: a second tap, or a reward the screens kept after it was replaced, pays nothing.
    if (reward == nullptr || reward->Claimed.Value() || !_rewardsState.IsCurrent(*reward)) {
        _logger.Warning("reward " + (reward != nullptr ? reward->Name : std::string("(none)")) +
                        " is not on offer or already claimed");
        return false;
    }
    // By index: the bundle holds the offline earnings the daily screen appended.
    const auto& bundle = reward->Bundle();
    for (std::size_t i = 0; i < bundle.size(); ++i) {
        Reward& item = *bundle[i];
        // Offline earnings can also be claimed alone, so a bundled one may already be paid; it is
        // skipped and the rest of the bundle still pays. Items of other types rely on the check of
        // the outer reward above.
        if (item.RewardType == RewardType::OfflineMoney &&
            (item.Claimed.Value() || !_rewardsState.IsCurrent(item))) {
            _logger.Warning("offline earnings " + item.Name + " bundled with " + reward->Name +
                            " are not on offer or already claimed");
            continue;
        }
        ClaimReward(item);
    }
    ClaimReward(*reward);

    // Offline earnings claimed alone skip this block, which leaves CurrentDailyReward and
    // LastTimeRewarded as they were.
    if (reward->RewardType != RewardType::OfflineMoney) {
        const engine::time::DateTime now = Now();
        _rewardsState.UpdateNextRewardDay();
        // Observers get the reward from CurrentDailyReward, so this has to run before that
        // property is set to null below.
        _rewardsState.DailyRewardClaimed.OnNext(_rewardsState.CurrentDailyReward.Value());
        _gameTime.LastTimeRewarded.Set(now);
        _rewardsState.CurrentDailyReward.Set(nullptr);
    }
    _saveState.CanCollectDailyReward.Set(false);
    _saveState.CollectedDailyReward.Set(true);
    return true;
}

void GiveRewardHandler::ClaimReward(Reward& reward) {
    _logger.Info(engine::text::Format("Claimed reward {0} quantity {1}", reward.Name, reward.Quantity));
    switch (reward.RewardType) {
    case RewardType::Money:
    case RewardType::OfflineMoney:
        _stageState.Money.Set(_stageState.Money.Value() + static_cast<float>(reward.Quantity));
        break;
    case RewardType::Gem:
        _rewardsState.Gems.Set(_rewardsState.Gems.Value() + reward.Quantity);
        break;
    case RewardType::Card:
        // The whole list is drawn before the first card is sent, so RandomCards has to count the
        // levels it already handed out by itself. The same card may be in the list more than once,
        // and each entry sends its own command.
        for (AppData::Cards::Card* card : RandomCards(reward.Quantity)) {
            _mediator.Send(RewardCardCommand(card->Upgrade));
        }
        break;
    case RewardType::BarnFind:
        for (const auto& vehicle : reward.Vehicles()) {
            _mediator.Send(App::Jobs::Commands::AddTowTruckJobCommand(vehicle));
        }
        break;
    case RewardType::Crate:
    case RewardType::Container:
        break;
    }

    const engine::time::DateTime now = Now();
    if (reward.RewardType == RewardType::OfflineMoney) {
        // Sent while CurrentOfflineReward still holds the reward; after the next line observers
        // would get null.
        _rewardsState.OfflineRewardClaimed.OnNext(_rewardsState.CurrentOfflineReward.Value());
        _rewardsState.CurrentOfflineReward.Set(nullptr);
        _gameTime.LastTimeRewardedOfflineEarnings.Set(now);
        _gameTime.TimeOffline.Set(engine::time::TimeSpan::Zero());
    }
    // Set for bundled items and the outer reward alike; this is the flag Handle tests to refuse a
    // second claim.
    reward.Claimed.Set(true);
}

// Makes one random pick per pass and rebuilds the list of candidates each time, because a pick can
// fill a card. A count of zero or less gives an empty list.
std::vector<AppData::Cards::Card*> GiveRewardHandler::RandomCards(std::int32_t count) {
    std::vector<AppData::Cards::Card*> drawn;
    std::vector<AppData::Cards::Card*> open;
    const auto& cards = _cardState.CardsRx();
    for (std::int32_t draw = 0; draw < count; ++draw) {
        // Only cards that can still take a level, counting the levels drawn for them already, so a
        // reward never shrinks while some card has room.
        open.clear();
        for (const auto& entry : cards) {
            AppData::Cards::Card* card = entry.Value;
            // A card with 5 levels that stands at level 3 can be drawn twice: with one pending, 3
            // + 1 is below 5; with two pending, 3 + 2 is not, and the card drops out.
            const auto pending = static_cast<std::int32_t>(std::count(drawn.begin(), drawn.end(), card));
            if (card->Upgrade.CurrentLevel().Value() + pending < card->Levels) {
                open.push_back(card);
            }
        }
        // No card has room left, so the result stays shorter than `count`. Leaving here also means
        // Index is not asked to pick from an empty list.
        if (open.empty()) {
            break;
        }
        drawn.push_back(open[_random.Index(open.size())]);
    }
    return drawn;
}

// Derived from the recorded launch time, not read from a clock here: a launch at 10:00 and 90
// minutes since then give 11:30. LastTimeGameLaunched must therefore hold the current launch when
// a reward is claimed.
engine::time::DateTime GiveRewardHandler::Now() const {
    return _gameTime.LastTimeGameLaunched.Value() +
           engine::time::TimeSpan::FromMinutes(_timeService.MinutesSinceGameLaunch());
}

} // namespace App::Rewards::Commands
