#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/assets/RewardType.h"
#include "game/model/progress/Reward.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AppData {
struct RewardItemSO;
}
namespace App {
class GameTimeManager;
}
namespace App::Save {
class SaveState;
}

namespace AppData::Entities {

// What offline earnings are computed from: the project settings' offline reward asset and the most
// hours paid at the big rate. The composition root fills it from the project settings.
struct OfflineEarningsSettings {
    std::shared_ptr<const RewardItemSO> OfflineReward;
    std::int32_t BigRewardMaxHours = 0;
};

// The money earned over the game clock's offline time, computed once when it is made: the first
// BigRewardMaxHours at the saved income rate (kept within the big-reward bounds), and every hour at
// the small rate on top.
class OfflineEarningsReward {
public:
    using Factory = engine::di::Factory<OfflineEarningsReward>;
    using Inject = engine::di::Inject<App::Save::SaveState&, const OfflineEarningsSettings&,
                                      App::GameTimeManager&, Entities::Reward::Factory&>;

    OfflineEarningsReward(App::Save::SaveState& saveState, const OfflineEarningsSettings& settings,
                          App::GameTimeManager& gameTime, Entities::Reward::Factory& rewardFactory);
    OfflineEarningsReward(const OfflineEarningsReward&) = delete;
    OfflineEarningsReward& operator=(const OfflineEarningsReward&) = delete;

    const std::string Name;
    const std::string DisplayName;
    const std::string Icon;
    const AppData::RewardType RewardType;
    const App::GameUserInterfaceType TargetItemType;
    const engine::time::TimeSpan TimeOffline;
    const float BigRewardHours;
    const float SmallRewardHours;
    const float BigReward;
    const float SmallReward;
    // The money to pay; never negative.
    const std::int32_t Quantity;
    // The claimable reward built from this object.
    const std::shared_ptr<AppData::Entities::Reward> Reward;

    struct Amounts {
        float BigRewardHours = 0.0f;
        float SmallRewardHours = 0.0f;
        float BigReward = 0.0f;
        float SmallReward = 0.0f;
        std::int32_t Quantity = 0;
    };
    // The formula on its own: `hours` offline, the saved income per hour and the big-rate cap.
    static Amounts Compute(double hours, float incomePerHour, std::int32_t bigRewardMaxHours);

private:
    OfflineEarningsReward(const OfflineEarningsSettings& settings, engine::time::TimeSpan timeOffline,
                          const Amounts& amounts, Entities::Reward::Factory& rewardFactory);
};

} // namespace AppData::Entities
