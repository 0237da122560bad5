#pragma once

#include "game/services/EntityViews.h"

#include "engine/rx/IObservable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <optional>

namespace AppData {
struct StageSO;
}

namespace App::Services {

// The stage's streams that the analytics service reports, filled by the composition from the feature
// states and the game clock. Each member must outlive the analytics service (the stage).
struct AnalyticsSources {
    // MissionsState.MissionsCompletedRxB
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& MissionsCompleted;
    // MissionsState.MissionCompleteRxS
    const engine::rx::IObservable<MissionView>& MissionComplete;
    // GameTimeManager.TotalHoursPlayedRxB
    const engine::rx::IReadOnlyReactiveProperty<double>& TotalHoursPlayed;
    // GameTimeManager.TimeElapsedSessionMinutesRxB
    const engine::rx::IReadOnlyReactiveProperty<double>& SessionMinutes;
    // StageState.CurrentStage
    const AppData::StageSO& CurrentStage;
    // UpgradeState.StageStarsRx
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& StageStars;
    // UpgradeState.UpgradePurchased
    const engine::rx::IObservable<UpgradeView>& UpgradePurchased;
    // CardState.CardPurchased
    const engine::rx::IObservable<CardView>& CardPurchased;
    // MissionsState.MissionCollected
    const engine::rx::IObservable<MissionView>& MissionCollected;
    // BarnFindState.BarnFindAccepted
    const engine::rx::IObservable<BarnFindView>& BarnFindAccepted;
    // RewardsState.DailyRewardClaimed; none when the claim had no daily reward
    const engine::rx::IObservable<std::optional<DailyRewardView>>& DailyRewardClaimed;
    // RewardsState.OfflineRewardClaimed; none when the claim had no offline reward
    const engine::rx::IObservable<std::optional<OfflineRewardView>>& OfflineRewardClaimed;
};

} // namespace App::Services
