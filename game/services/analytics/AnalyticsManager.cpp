/*
 * Turns gameplay notifications into named analytics events. The constructor builds one value list
 * per event kind and subscribes to the service's streams; each notification then runs a handler
 * that refreshes the two leading values, overwrites the rest by position and passes the list to
 * CustomEvent. The handlers share the last rounded hour count, which its own subscription keeps
 * current. Since keys are set once and values are found by index, the key order in the constructor
 * and the indices in the handlers must change together.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "game/services/analytics/IAnalyticsService.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Rounding.h"

#include <algorithm>
#include <limits>
#include <string>

namespace App::Services {

namespace {

constexpr std::string_view StageIdKey = "stage_id";
constexpr std::string_view HoursPlayedKey = "hours_played";

// The two shared keys go in first, so an event's own keys start at index 2. Those start as null
// until a handler fills them.
AnalyticsValues MakeValues(std::initializer_list<std::string_view> keys) {
    AnalyticsValues values;
    values.reserve(keys.size() + 2);
    values.push_back({std::string(StageIdKey), std::int32_t{0}});
    values.push_back({std::string(HoursPlayedKey), std::int32_t{0}});
    for (const auto key : keys) {
        values.push_back({std::string(key), nullptr});
    }
    return values;
}

// Clamps before narrowing, so a sum or rounded value beyond 32 bits stops at the nearest limit
// instead of wrapping.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

AnalyticsManager::AnalyticsManager(Quillaret::Common::IFeatureLogger&, IAnalyticsService& analyticsService)
    : _missionCollected(MakeValues({"mission_id", "reward_video"}))
    , _stageProgressed(MakeValues({"stage_stars"}))
    , _upgradePurchased(MakeValues({"upgrade_id", "upgrade_level"}))
    , _cardPurchased(MakeValues({"card_id", "card_number_owned"}))
    , _barnFindAccepted(MakeValues({"vehicle_id", "vehicle_value", "reward_video"}))
    , _dailyRewardClaimed(MakeValues({"day", "multiplier", "quantity"}))
    , _offlineRewardClaimed(MakeValues({"big_hours", "small_hours", "multiplier", "quantity"}))
    , _analyticsService(analyticsService) {
    auto& service = _analyticsService;
    // Hours are subscribed before the event streams, so an hour count delivered during
    // subscription is stored before any event handler can read it. The count is whole hours with
    // ties to even: 2.5 gives 2 and 3.5 gives 4.
    _subscriptions.Add(service.TimePlayedTotalHoursRx().Subscribe(
        [this](const float& hours) { _timePlayedTotalHours = engine::text::RoundToEven(hours); }));
    _subscriptions.Add(service.MissionCollectedRxSubject().Subscribe(
        [this](const MissionView& m) { OnMissionCollected(m); }));
    _subscriptions.Add(
        service.StageProgressRxSubject().Subscribe([this](const std::int32_t& s) { OnStageProgressed(s); }));
    _subscriptions.Add(
        service.UpgradePurchased().Subscribe([this](const UpgradeView& u) { OnUpgradePurchased(u); }));
    _subscriptions.Add(service.CardPurchased().Subscribe([this](const CardView& c) { OnCardPurchased(c); }));
    _subscriptions.Add(
        service.BarnFindAccepted().Subscribe([this](const BarnFindView& b) { OnBarnFindAccepted(b); }));
    _subscriptions.Add(service.DailyRewardClaimed().Subscribe(
        [this](const std::optional<DailyRewardView>& d) { OnDailyRewardClaimed(d); }));
    _subscriptions.Add(service.OfflineRewardClaimed().Subscribe(
        [this](const std::optional<OfflineRewardView>& o) { OnOfflineRewardClaimed(o); }));
}

// The float becomes an integer before the multiple is chosen, so 1499.5 with n = 1000 first
// becomes 1500 and then 2000.
std::int32_t AnalyticsManager::RoundToNearest(float value, std::int32_t n) {
    return Round(engine::text::RoundToEven(value), n);
}

std::int32_t AnalyticsManager::RoundToNearest(std::int32_t value, std::int32_t n) {
    return Round(value, n);
}

// The early return for n below 2 also keeps zero away from the modulo. The work is done in 64 bits
// because the lowest 32-bit value has no positive 32-bit counterpart.
std::int32_t AnalyticsManager::Round(std::int32_t value, std::int32_t n) {
    if (n < 2) {
        return value;
    }
    // Worked on the magnitude, so -1600 goes to -2000 as 1600 goes to 2000.
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    const std::int64_t remainder = magnitude % n;
    // With n = 1000, 1499 leaves 499 and drops to 1000, while 1500 leaves 500 and rises to 2000.
    // Rising can pass the 32-bit maximum: 2147483647 becomes 2147484000, which Saturate brings
    // back to 2147483647.
    const std::int64_t rounded = remainder >= n / 2 ? magnitude + n - remainder : magnitude - remainder;
    return Saturate(value < 0 ? -rounded : rounded);
}

// Relies on MakeValues having placed the stage at index 0 and the hours at index 1. Handlers call
// it for each send, because the list still holds the values of the previous event of its kind.
void AnalyticsManager::FillCommon(AnalyticsValues& values) const {
    values[0].Value = _analyticsService.StageId();
    values[1].Value = _timePlayedTotalHours;
}

void AnalyticsManager::OnMissionCollected(const MissionView& mission) {
    FillCommon(_missionCollected);
    _missionCollected[2].Value = mission.Name;
    _missionCollected[3].Value = mission.RewardVideo;
    _analyticsService.CustomEvent("MissionCollected", _missionCollected);
}

void AnalyticsManager::OnStageProgressed(std::int32_t stars) {
    FillCommon(_stageProgressed);
    _stageProgressed[2].Value = stars;
    _analyticsService.CustomEvent("StageProgress", _stageProgressed);
}

void AnalyticsManager::OnUpgradePurchased(const UpgradeView& upgrade) {
    FillCommon(_upgradePurchased);
    _upgradePurchased[2].Value = upgrade.Name;
    _upgradePurchased[3].Value = upgrade.CurrentLevel;
    _analyticsService.CustomEvent("UpgradePurchased", _upgradePurchased);
}

void AnalyticsManager::OnCardPurchased(const CardView& card) {
    FillCommon(_cardPurchased);
    _cardPurchased[2].Value = card.Name;
    _cardPurchased[3].Value = card.Level;
    _analyticsService.CustomEvent("CardPurchased", _cardPurchased);
}

void AnalyticsManager::OnBarnFindAccepted(const BarnFindView& barnFind) {
    FillCommon(_barnFindAccepted);
    _barnFindAccepted[2].Value = barnFind.VehicleName;
    // Reported in whole thousands, so a value of 12600 is sent as 13000.
    _barnFindAccepted[3].Value = RoundToNearest(barnFind.PartsValue, 1000);
    _barnFindAccepted[4].Value = barnFind.RewardVideo;
    _analyticsService.CustomEvent("BarnFindAccepted", _barnFindAccepted);
}

void AnalyticsManager::OnDailyRewardClaimed(const std::optional<DailyRewardView>& claimed) {
    // A claim without a daily reward, or one without a reward item, sends no event and leaves the
    // list untouched.
    if (!claimed || !claimed->RewardItem) {
        return;
    }
    const RewardView& item = *claimed->RewardItem;
    FillCommon(_dailyRewardClaimed);
    _dailyRewardClaimed[2].Value = item.Day;
    _dailyRewardClaimed[3].Value = item.Multiplier;
    if (!claimed->Bundle) {
        // Null has to be written explicitly, or the quantity from an earlier claim with a bundle
        // would be sent again.
        _dailyRewardClaimed[4].Value = nullptr;
    } else {
        // Summed in 64 bits so that a large bundle cannot overflow on the way; the total is
        // clamped once at the end. An item of 10 with bundle entries of 5 and 200, the latter
        // offline money, gives 15.
        std::int64_t quantity = item.Quantity;
        for (const RewardView& entry : *claimed->Bundle) {
            if (!entry.IsOfflineMoney) {
                quantity += entry.Quantity;
            }
        }
        _dailyRewardClaimed[4].Value = Saturate(quantity);
    }
    _analyticsService.CustomEvent("DailyRewardClaimed", _dailyRewardClaimed);
}

void AnalyticsManager::OnOfflineRewardClaimed(const std::optional<OfflineRewardView>& claimed) {
    if (!claimed) {
        return;
    }
    FillCommon(_offlineRewardClaimed);
    // Both durations are sent as whole hours, ties to even, so half an hour is reported as 0 and
    // one and a half as 2.
    _offlineRewardClaimed[2].Value = engine::text::RoundToEven(claimed->BigRewardHours);
    _offlineRewardClaimed[3].Value = engine::text::RoundToEven(claimed->SmallRewardHours);
    _offlineRewardClaimed[4].Value = claimed->Multiplier;
    _offlineRewardClaimed[5].Value = claimed->Quantity;
    _analyticsService.CustomEvent("OfflineRewardClaimed", _offlineRewardClaimed);
}

} // namespace App::Services
