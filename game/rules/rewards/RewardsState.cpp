/*
 * Builds the daily schedule and turns clock ticks and readiness changes into offers. Each signal
 * runs the same path: Ready gates it, then the daily and the offline check each decide whether to
 * fill their own current-reward property. A filled property blocks its check until it is cleared,
 * which makes repeated signals harmless. Both checks raise the same collect flag in the save
 * state.
 */
#include "game/rules/rewards/RewardsState.h"

#include "game/frame/time/GameTimeManager.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/records/SaveState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <string>

namespace App::Rewards {

using AppData::Entities::Reward;

// The schedule and the gems are in place before the first subscription, because that one can run
// the checks while the constructor is still working. Without a game clock the constructor stops
// after loading them, so gems still work but nothing triggers an offer.
RewardsState::RewardsState(GameTimeManager* gameTime,
                           AppData::Entities::DailyReward::Factory& dailyRewardFactory,
                           Quillaret::Common::IFeatureLogger& logger, Save::SaveState& saveState,
                           AppData::Entities::OfflineEarningsReward::Factory& offlineEarningsFactory,
                           Reward::Factory& rewardFactory, const ProjectSettings& projectSettings,
                           Tutorial::TutorialState& tutorialState)
    : _gameTime(gameTime)
    , _dailyRewardFactory(dailyRewardFactory)
    , _logger(logger)
    , _saveState(saveState)
    , _offlineEarningsFactory(offlineEarningsFactory)
    , _tutorialState(tutorialState) {
    _rewards.reserve(projectSettings.DailyRewards.size());
    for (const auto& asset : projectSettings.DailyRewards) {
        _rewards.push_back(rewardFactory.Create(std::shared_ptr<const AppData::RewardItemSO>(asset)));
    }
    UpdateNextRewardDay();
    Gems.Set(_saveState.SaveGameData().Perks.Gems);

    if (_gameTime == nullptr) {
        return;
    }
    // The countdown delivers at once and then on each refresh of the clock.
    _nextRewardSubscription = _gameTime->TimeUntilNextReward.Subscribe([this](const engine::time::TimeSpan&) {
        if (Ready()) {
            CheckRewards();
        }
    });
    // The delivered value is ignored: one flag changing is not enough, so Ready reads all the
    // conditions again.
    const auto onReadinessChanged = [this](bool) {
        if (Ready()) {
            CheckRewards();
        }
    };
    _internetTimeSubscription = _gameTime->IsOnInternetTime.Subscribe(onReadinessChanged);
    _tutorialSubscription = _tutorialState.TutorialEnabled.Subscribe(onReadinessChanged);
    _firstInstallSubscription = _saveState.FirstInstall().Subscribe(onReadinessChanged);
}

RewardsState::~RewardsState() = default;

// Goes by schedule order, not by the smallest day: with days 1, 2, 3 and only the first claimed,
// the result is 2. An empty schedule gives -1 as well.
void RewardsState::UpdateNextRewardDay() {
    for (const auto& reward : _rewards) {
        if (!reward->Claimed.Value()) {
            NextRewardDay.Set(reward->Day);
            return;
        }
    }
    NextRewardDay.Set(-1);
}

std::int32_t RewardsState::ClaimedRewardCount() const {
    std::int32_t claimed = 0;
    for (const auto& reward : _rewards) {
        claimed += reward->Claimed.Value() ? 1 : 0;
    }
    return claimed;
}

// Compares addresses, so a different reward object with the same contents does not count as
// current.
bool RewardsState::IsCurrent(const Reward& reward) const {
    const auto& daily = CurrentDailyReward.Value();
    const auto& offline = CurrentOfflineReward.Value();
    return (daily != nullptr && daily->RewardItem.get() == &reward) ||
           (offline != nullptr && offline->Reward.get() == &reward);
}

// The null test comes first, as the next condition goes through the clock.
bool RewardsState::Ready() const {
    return _gameTime != nullptr && _gameTime->IsOnInternetTime.Value() &&
           !_tutorialState.TutorialEnabled.Value() && !_saveState.FirstInstall().Value();
}

// The two checks are independent: an early return from the daily one does not keep offline
// earnings from being offered.
void RewardsState::CheckRewards() {
    CheckDailyReward();
    CheckOfflineEarnings();
}

void RewardsState::CheckDailyReward() {
    UpdateNextRewardDay();
    // The schedule does not start again; the live count also covers claims this run has not saved yet.
    const auto scheduled = static_cast<std::int32_t>(_rewards.size());
    // With 7 rewards scheduled, a saved count of 7 ends the check even if the live flags show
    // fewer claims, and so do 7 live claims with a lower saved count.
    if (CurrentDailyReward.Value() != nullptr ||
        _saveState.SaveGameData().Perks.ClaimedDailyRewards >= scheduled ||
        ClaimedRewardCount() >= scheduled) {
        return;
    }
    // Callers from outside do not pass through Ready, so the clock and the first-run flag are
    // tested again here. A countdown of exactly zero already counts as due.
    if (_gameTime == nullptr || _gameTime->TimeUntilNextReward.Value() > engine::time::TimeSpan::Zero() ||
        _saveState.FirstInstall().Value()) {
        return;
    }
    for (const auto& reward : _rewards) {
        if (!reward->Claimed.Value()) {
            // The reward is set before the flag is raised, so code reacting to the flag finds the
            // offer in place.
            CurrentDailyReward.Set(
                std::shared_ptr<AppData::Entities::DailyReward>(_dailyRewardFactory.Create(reward)));
            _saveState.CanCollectDailyReward.Set(true);
            _logger.Trace(engine::text::Format("Created new daily reward.  rewardName={0} claimed={1}",
                                               reward->Name, reward->Claimed.Value()));
            return;
        }
    }
    std::string unclaimed;
    for (const auto& reward : _rewards) {
        if (!reward->Claimed.Value()) {
            unclaimed += (unclaimed.empty() ? "" : ", ") + reward->Name;
        }
    }
    _logger.Error("no unclaimed rewards for some reason unclaimed=" + unclaimed);
}

void RewardsState::CheckOfflineEarnings() {
    // An offer still waiting ends the check, so the earnings are not computed again on each clock
    // refresh. This holds for a kept offer of zero too.
    if (CurrentOfflineReward.Value() != nullptr || _saveState.FirstInstall().Value() ||
        _gameTime == nullptr) {
        return;
    }
    auto offline =
        std::shared_ptr<AppData::Entities::OfflineEarningsReward>(_offlineEarningsFactory.Create());
    // Read before the move below, which leaves the local pointer empty; the test and the trace
    // still need the number.
    const std::int32_t quantity = offline->Reward->Quantity;
    CurrentOfflineReward.Set(std::move(offline));
    // Earnings of nothing are kept (the next claim resets the clock's offline time) but not offered.
    if (quantity > 0) {
        _saveState.CanCollectDailyReward.Set(true);
    }
    _logger.Trace(engine::text::Format("created offline earnings offlineEarnings={0}", quantity));
}

} // namespace App::Rewards
