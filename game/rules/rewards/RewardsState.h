#pragma once

// The player's gems and the rewards on offer.
//   - Rewards: the daily-reward schedule, one reward per project-settings asset, days 1, 2, 3 ...
//   - CurrentDailyReward: at most one a day, in schedule order, once the trusted clock allows.
//   - CurrentOfflineReward: the money earned while away, computed when it is created.
// Nothing is offered while the clock is not on internet time, during the tutorial, or in the first
// run after installation. A stage without a game clock offers nothing.

#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quillaret::Common {
class IFeatureLogger;
}
namespace App {
struct ProjectSettings;
class GameTimeManager;
} // namespace App
namespace App::Save {
class SaveState;
}
namespace App::Tutorial {
class TutorialState;
}

namespace App::Rewards {

class RewardsState {
public:
    using Inject = engine::di::Inject<
        GameTimeManager*, AppData::Entities::DailyReward::Factory&, Quillaret::Common::IFeatureLogger&,
        Save::SaveState&, AppData::Entities::OfflineEarningsReward::Factory&,
        AppData::Entities::Reward::Factory&, const ProjectSettings&, Tutorial::TutorialState&>;
    RewardsState(GameTimeManager* gameTime, AppData::Entities::DailyReward::Factory& dailyRewardFactory,
                 Quillaret::Common::IFeatureLogger& logger, Save::SaveState& saveState,
                 AppData::Entities::OfflineEarningsReward::Factory& offlineEarningsFactory,
                 AppData::Entities::Reward::Factory& rewardFactory, const ProjectSettings& projectSettings,
                 Tutorial::TutorialState& tutorialState);
    ~RewardsState();
    RewardsState(const RewardsState&) = delete;
    RewardsState& operator=(const RewardsState&) = delete;

    engine::rx::ReactiveProperty<std::int32_t> Gems{0};
    // The daily reward due and not yet claimed; null when none.
    engine::rx::ReactiveProperty<std::shared_ptr<AppData::Entities::DailyReward>> CurrentDailyReward;
    // The offline earnings waiting to be claimed; null when none.
    engine::rx::ReactiveProperty<std::shared_ptr<AppData::Entities::OfflineEarningsReward>>
        CurrentOfflineReward;
    // The schedule, in the project settings' order.
    const std::vector<std::shared_ptr<AppData::Entities::Reward>>& Rewards() const { return _rewards; }
    engine::rx::Subject<std::shared_ptr<AppData::Entities::DailyReward>> DailyRewardClaimed;
    engine::rx::Subject<std::shared_ptr<AppData::Entities::OfflineEarningsReward>> OfflineRewardClaimed;
    // Day of the first unclaimed reward of the schedule; -1 when all are claimed.
    engine::rx::ReactiveProperty<std::int32_t> NextRewardDay{-1};

    void UpdateNextRewardDay();
    // How many rewards of the schedule are claimed (what the save keeps).
    std::int32_t ClaimedRewardCount() const;
    // Whether `reward` is the daily reward or the offline earnings on offer now.
    bool IsCurrent(const AppData::Entities::Reward& reward) const;

    // The checks the clock and the readiness flags run; public so a claim can be followed at once.
    void CheckDailyReward();
    void CheckOfflineEarnings();

private:
    bool Ready() const;
    void CheckRewards();

    GameTimeManager* _gameTime;
    AppData::Entities::DailyReward::Factory& _dailyRewardFactory;
    Quillaret::Common::IFeatureLogger& _logger;
    Save::SaveState& _saveState;
    AppData::Entities::OfflineEarningsReward::Factory& _offlineEarningsFactory;
    Tutorial::TutorialState& _tutorialState;
    std::vector<std::shared_ptr<AppData::Entities::Reward>> _rewards;

    // Last: they call into everything above.
    engine::rx::Subscription _nextRewardSubscription;
    engine::rx::Subscription _internetTimeSubscription;
    engine::rx::Subscription _tutorialSubscription;
    engine::rx::Subscription _firstInstallSubscription;
};

} // namespace App::Rewards
