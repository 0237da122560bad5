/*
 * Computes the offline pay from the game clock and the saved income, then freezes it in const
 * fields and wraps it in a claimable reward. The public constructor runs Compute once and hands
 * the result to the private one, so hours, partial amounts and total all come from the same
 * reading.
 */
#include "game/model/progress/OfflineEarningsReward.h"

#include "game/frame/time/GameTimeManager.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/records/SaveState.h"
#include "game/shared/Consts.h"

#include "engine/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AppData::Entities {

namespace {
// Without an offline asset the name, icon and types take their defaults; the amounts do not depend
// on it.
const RewardItemSO& AssetOf(const OfflineEarningsSettings& settings) {
    static const RewardItemSO none{};
    return settings.OfflineReward != nullptr ? *settings.OfflineReward : none;
}
} // namespace

// The two rates overlap. With 10 hours offline, a big cap of 4 and a maximum of 48, 4 hours earn
// the income rate and all 10 earn the small rate; 60 hours would count as 48. A negative cap
// counts as 0.
OfflineEarningsReward::Amounts OfflineEarningsReward::Compute(double offlineHours, float incomePerHour,
                                                              std::int32_t bigRewardMaxHours,
                                                              std::int32_t maxHours) {
    // A clock that went back pays nothing rather than a negative amount, one far ahead no more than
    // the most hours paid.
    const double bounded = std::clamp(offlineHours, 0.0, static_cast<double>(std::max(maxHours, 0)));
    // std::clamp passes NaN through because its comparisons are false, so NaN is caught here and
    // counts as no time.
    const float hours = std::isnan(offlineHours) ? 0.0f : static_cast<float>(bounded);
    Amounts amounts;
    amounts.BigRewardHours = std::clamp(hours, 0.0f, static_cast<float>(std::max(bigRewardMaxHours, 0)));
    amounts.SmallRewardHours = hours;
    // An income below the lower bound is raised to it, so the saved value alone does not set the
    // rate.
    const float rate =
        std::clamp(incomePerHour, App::Consts::BigRewardPerHourMin, App::Consts::BigRewardPerHourMax);
    amounts.BigReward = rate * amounts.BigRewardHours;
    amounts.SmallReward = amounts.SmallRewardHours * App::Consts::SmallRewardPerHour;
    // Saturates, so years offline pay the most money there is instead of overflowing.
    amounts.Quantity = std::max(engine::text::RoundToEven(amounts.BigReward + amounts.SmallReward), 0);
    return amounts;
}

// TimeOffline keeps the clock's full span, even where the paid hours were capped.
OfflineEarningsReward::OfflineEarningsReward(App::Save::SaveState& saveState,
                                             const OfflineEarningsSettings& settings,
                                             App::GameTimeManager& gameTime, Reward::Factory& rewardFactory)
    : OfflineEarningsReward(settings, gameTime.TimeOffline.Value(),
                            Compute(gameTime.TimeOffline.Value().TotalHours(),
                                    static_cast<float>(saveState.SaveGameData().Perks.OfflineIncomePerHour),
                                    settings.BigRewardMaxHours, settings.MaxHours),
                            rewardFactory) {}

// Reward is declared last and so is initialised last: its constructor copies the name, quantity,
// types and icon from this object, which must be set by then.
OfflineEarningsReward::OfflineEarningsReward(const OfflineEarningsSettings& settings,
                                             engine::time::TimeSpan timeOffline, const Amounts& amounts,
                                             Reward::Factory& rewardFactory)
    : Name(AssetOf(settings).Name)
    , DisplayName(AssetOf(settings).DisplayName)
    , Icon(AssetOf(settings).Icon)
    , RewardType(AssetOf(settings).RewardType)
    , TargetItemType(AssetOf(settings).TargetItemType)
    , TimeOffline(timeOffline)
    , BigRewardHours(amounts.BigRewardHours)
    , SmallRewardHours(amounts.SmallRewardHours)
    , BigReward(amounts.BigReward)
    , SmallReward(amounts.SmallReward)
    , Quantity(amounts.Quantity)
    , Reward(rewardFactory.Create(*this)) {}

} // namespace AppData::Entities
