/*
 * Stands between the feature states and the event builder. Most streams pass straight through as
 * references to their sources, while played hours, session minutes and stage stars are republished
 * through members of this class, fed by three subscriptions made in the constructor. Consumers
 * subscribe through the accessors and send their finished events back through CustomEvent, which
 * copies the values for the SDK. The referenced sources and the SDK must outlive this object.
 */
#pragma once

#include "game/services/analytics/AnalyticsSources.h"
#include "game/services/analytics/IAnalyticsService.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

#include <cstdint>

namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Services {

class IAnalyticsSdk;

// Gathers the stage's event streams and the played-time counters, and forwards custom events to the
// analytics port. The streams bound to a state are that state's own, held by reference.
class AnalyticsService final : public IAnalyticsService {
public:
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, const AnalyticsSources&, IAnalyticsSdk&>;
    AnalyticsService(Quillaret::Common::IFeatureLogger& logger, const AnalyticsSources& sources,
                     IAnalyticsSdk& sdk);
    // The subscription callbacks capture this, so a copy would leave them feeding the original
    // object.
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& MissionsCompletedRx() const override {
        return _missionsCompletedRx;
    }
    const engine::rx::IObservable<MissionView>& MissionCompleteRxSubject() const override {
        return _missionCompleteRxSubject;
    }
    // Hours rounded to three decimals before publishing: 1.23456 is published as 1.235. Consumers
    // that need whole hours round again themselves.
    const engine::rx::IReadOnlyReactiveProperty<float>& TimePlayedTotalHoursRx() const override {
        return _timePlayedTotalHoursRx;
    }
    // Relays star counts as they change. A subscriber gets no replay of the current count, unlike
    // with the reactive properties.
    const engine::rx::IObservable<std::int32_t>& StageProgressRxSubject() const override {
        return _stageProgressRxSubject;
    }
    // Read from the stage asset once at construction, so it stays the same for the lifetime of
    // this service.
    std::int32_t StageId() const override { return _stageId; }
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& TimeSessionMinutesRx() const override {
        return _timeSessionMinutesRx;
    }
    const engine::rx::IObservable<UpgradeView>& UpgradePurchased() const override {
        return _upgradePurchased;
    }
    const engine::rx::IObservable<CardView>& CardPurchased() const override { return _cardPurchased; }
    const engine::rx::IObservable<MissionView>& MissionCollectedRxSubject() const override {
        return _missionCollectedRxSubject;
    }
    const engine::rx::IObservable<BarnFindView>& BarnFindAccepted() const override {
        return _barnFindAccepted;
    }
    // The optional is passed on as it comes; an empty one means the claim had no daily reward, and
    // the subscriber has to check for it.
    const engine::rx::IObservable<std::optional<DailyRewardView>>& DailyRewardClaimed() const override {
        return _dailyRewardClaimed;
    }
    const engine::rx::IObservable<std::optional<OfflineRewardView>>& OfflineRewardClaimed() const override {
        return _offlineRewardClaimed;
    }
    void CustomEvent(std::string_view name, const AnalyticsValues& values) override;

private:
    [[maybe_unused]] Quillaret::Common::IFeatureLogger& _logger; // the pair writes no line
    // Holds 0 until the constructor's subscription to the total hours delivers a value.
    engine::rx::ReactiveProperty<float> _timePlayedTotalHoursRx{0.0f};
    engine::rx::ReactiveProperty<std::int32_t> _timeSessionMinutesRx{0};
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& _missionsCompletedRx;
    const engine::rx::IObservable<MissionView>& _missionCompleteRxSubject;
    const engine::rx::IObservable<MissionView>& _missionCollectedRxSubject;
    std::int32_t _stageId;
    // Owned here, unlike the neighbouring streams, because the source is a property that also
    // delivers its starting value. Passing it through a subject lets that first value go by
    // unheard.
    engine::rx::Subject<std::int32_t> _stageProgressRxSubject;
    const engine::rx::IObservable<UpgradeView>& _upgradePurchased;
    const engine::rx::IObservable<CardView>& _cardPurchased;
    const engine::rx::IObservable<BarnFindView>& _barnFindAccepted;
    const engine::rx::IObservable<std::optional<DailyRewardView>>& _dailyRewardClaimed;
    const engine::rx::IObservable<std::optional<OfflineRewardView>>& _offlineRewardClaimed;

    IAnalyticsSdk& _sdk;
    // The three subscriptions are declared last so that they are destroyed first. Their callbacks
    // write to the properties and the subject above, which must still exist while a callback can
    // run.
    engine::rx::Subscription _totalHours;
    engine::rx::Subscription _sessionMinutes;
    engine::rx::Subscription _stars;
};

} // namespace App::Services
