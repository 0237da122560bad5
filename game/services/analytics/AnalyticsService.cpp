#include "game/services/analytics/AnalyticsService.h"

#include "game/model/assets/StageSO.h"
#include "game/services/analytics/IAnalyticsSdk.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Rounding.h"

namespace App::Services {

AnalyticsService::AnalyticsService(Quillaret::Common::IFeatureLogger& logger, const AnalyticsSources& sources,
                                   IAnalyticsSdk& sdk)
    : _logger(logger)
    , _missionsCompletedRx(sources.MissionsCompleted)
    , _missionCompleteRxSubject(sources.MissionComplete)
    , _missionCollectedRxSubject(sources.MissionCollected)
    , _stageId(sources.CurrentStage.StageNumber)
    , _upgradePurchased(sources.UpgradePurchased)
    , _cardPurchased(sources.CardPurchased)
    , _barnFindAccepted(sources.BarnFindAccepted)
    , _dailyRewardClaimed(sources.DailyRewardClaimed)
    , _offlineRewardClaimed(sources.OfflineRewardClaimed)
    , _sdk(sdk) {
    _totalHours = sources.TotalHoursPlayed.Subscribe([this](const double& hours) {
        // Three decimals, ties to even, kept as a float.
        const double thousandths = static_cast<double>(engine::text::RoundToEven64(hours * 1000.0));
        _timePlayedTotalHoursRx.Set(static_cast<float>(thousandths / 1000.0));
    });
    _sessionMinutes = sources.SessionMinutes.Subscribe(
        [this](const double& minutes) { _timeSessionMinutesRx.Set(engine::text::RoundToEven(minutes)); });
    // The star count the stage starts with passes before anyone listens to the relay, so only later
    // changes are reported.
    _stars = sources.StageStars.Subscribe(
        [this](const std::int32_t& stars) { _stageProgressRxSubject.OnNext(stars); });
}

void AnalyticsService::CustomEvent(std::string_view name, const AnalyticsValues& values) {
    // The manager refills its lists for the next event of a kind; the SDK gets a copy of its own.
    _sdk.CustomEvent(name, AnalyticsValues(values));
}

} // namespace App::Services
