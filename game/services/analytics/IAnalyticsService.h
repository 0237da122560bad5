/*
 * Lets an event builder work without knowing the feature states or the SDK: it subscribes to the
 * streams, reads the stage number when it fills an event, and hands the result to CustomEvent. The
 * streams are returned as references, so the caller owns none of them.
 */
#pragma once

#include "game/services/EntityViews.h"
#include "game/services/analytics/AnalyticsValues.h"

#include "engine/rx/IObservable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace App::Services {

// The stage's event streams and played-time counters in one place, and the way out to analytics.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& MissionsCompletedRx() const = 0;
    virtual const engine::rx::IObservable<MissionView>& MissionCompleteRxSubject() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<float>& TimePlayedTotalHoursRx() const = 0;
    // Carries the new star count on a change, not the count the stage starts with.
    virtual const engine::rx::IObservable<std::int32_t>& StageProgressRxSubject() const = 0;
    virtual std::int32_t StageId() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& TimeSessionMinutesRx() const = 0;
    virtual const engine::rx::IObservable<UpgradeView>& UpgradePurchased() const = 0;
    virtual const engine::rx::IObservable<CardView>& CardPurchased() const = 0;
    virtual const engine::rx::IObservable<MissionView>& MissionCollectedRxSubject() const = 0;
    virtual const engine::rx::IObservable<BarnFindView>& BarnFindAccepted() const = 0;
    virtual const engine::rx::IObservable<std::optional<DailyRewardView>>& DailyRewardClaimed() const = 0;
    // An empty optional stands for a claim without an offline reward.
    virtual const engine::rx::IObservable<std::optional<OfflineRewardView>>& OfflineRewardClaimed() const = 0;
    // The list is only borrowed for the call, which lets the caller refill it for its next event.
    virtual void CustomEvent(std::string_view name, const AnalyticsValues& values) = 0;
};

} // namespace App::Services
