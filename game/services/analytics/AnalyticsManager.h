#pragma once

#include "game/services/EntityViews.h"
#include "game/services/analytics/AnalyticsValues.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <optional>

namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Services {

class IAnalyticsService;

// Builds and sends the seven progress events. Every event starts with "stage_id" and "hours_played";
// each kind keeps one value list whose keys never change, refilled for every send (the service hands
// the SDK a copy, so nothing sent earlier changes).
class AnalyticsManager {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, IAnalyticsService&>;
    AnalyticsManager(Quillaret::Common::IFeatureLogger& logger, IAnalyticsService& analyticsService);
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Rounds to the nearest multiple of n (n < 2: to the nearest integer); a remainder of half of n
    // rounds up, and negative values mirror positive ones. Float values are first rounded to an
    // integer, ties to even.
    static std::int32_t RoundToNearest(float value, std::int32_t n);
    static std::int32_t RoundToNearest(std::int32_t value, std::int32_t n);
    static std::int32_t Round(std::int32_t value, std::int32_t n);

    std::int32_t TimePlayedTotalHours() const { return _timePlayedTotalHours; }

private:
    void OnMissionCollected(const MissionView& mission);
    void OnStageProgressed(std::int32_t stars);
    void OnUpgradePurchased(const UpgradeView& upgrade);
    void OnCardPurchased(const CardView& card);
    void OnBarnFindAccepted(const BarnFindView& barnFind);
    void OnDailyRewardClaimed(const std::optional<DailyRewardView>& claimed);
    void OnOfflineRewardClaimed(const std::optional<OfflineRewardView>& claimed);
    void FillCommon(AnalyticsValues& values) const;

    AnalyticsValues _missionCollected;
    AnalyticsValues _stageProgressed;
    AnalyticsValues _upgradePurchased;
    AnalyticsValues _cardPurchased;
    AnalyticsValues _barnFindAccepted;
    AnalyticsValues _dailyRewardClaimed;
    AnalyticsValues _offlineRewardClaimed;
    std::int32_t _timePlayedTotalHours = 0;
    IAnalyticsService& _analyticsService;

    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Services
