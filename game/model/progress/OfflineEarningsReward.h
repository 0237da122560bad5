#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/assets/RewardType.h"
#include "game/model/progress/Reward.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <limits>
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

// What offline earnings are computed from: the project settings' offline reward asset, the most
// hours paid at the big rate and the most offline hours paid at all. The composition root fills it
// from the project settings.
struct OfflineEarningsSettings {
    std::shared_ptr<const RewardItemSO> OfflineReward;
    std::int32_t BigRewardMaxHours = 0;
    std::int32_t MaxHours = 48;
};

// The money earned over the game clock's offline time, computed once when it is made: the first
// BigRewardMaxHours at the saved income rate (kept within the big-reward bounds), and every hour at
// the small rate on top, for at most MaxHours offline (a wrong clock cannot pay more).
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
    // The formula on its own: `hours` offline, the saved income per hour, the big-rate cap and the cap
    // on the hours paid.
    static Amounts Compute(double hours, float incomePerHour, std::int32_t bigRewardMaxHours,
                           std::int32_t maxHours = std::numeric_limits<std::int32_t>::max());

private:
    OfflineEarningsReward(const OfflineEarningsSettings& settings, engine::time::TimeSpan timeOffline,
                          const Amounts& amounts, Entities::Reward::Factory& rewardFactory);
};

} // namespace AppData::Entities
