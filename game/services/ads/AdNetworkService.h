/*
 * Keeps the state between the game's ad requests and the network's answers: four observable flags,
 * the start state and one pending stream per video placement. Callers come in through IAdService,
 * and the SDK's answers come back through the AdNetworkEvents object owned here. InitAds has to
 * come before a video show, otherwise the caller gets a stream that has already ended.
 */
#pragma once

#include "game/services/ads/AdNetworkEvents.h"
#include "game/services/ads/IAdService.h"
#include "game/services/ads/IAdsSdk.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::rx {
class MessageBus;
}

namespace Quillaret::Common {

class IAdsSettings;
class IFeatureLogger;

// Owns the placements' readiness flags, starts the ad network, loads and shows placements and
// completes the callers' streams.
class AdNetworkService final : public IAdService {
public:
    // Incoming callbacks are matched to flags and streams by these ids, so they must equal the ids
    // the SDK reports.
    static constexpr std::string_view REWARD_PLACEMENT_ID = "rewardedVideo";
    static constexpr std::string_view SKIPPABLE_PLACEMENT_ID = "video";
    static constexpr std::string_view BANNER_PLACEMENT_ID = "bannerPlacement";

    using Inject =
        engine::di::Inject<IFeatureLogger&, const IAdsSettings&, IAdsSdk&, engine::rx::MessageBus&>;
    AdNetworkService(IFeatureLogger& logger, const IAdsSettings& adsSettings, IAdsSdk& sdk,
                     engine::rx::MessageBus& messageBus);
    ~AdNetworkService() override;
    // The listener and the scene subscription both hold this object's address, so it must stay
    // where it was built.
    AdNetworkService(const AdNetworkService&) = delete;
    AdNetworkService& operator=(const AdNetworkService&) = delete;

    ReadinessFlag RewardVideoReady() const override { return _rewardVideoReady; }
    ReadinessFlag SkippableAdReady() const override { return _skippableAdReady; }
    ReadinessFlag BannerAdReady() const override { return _bannerAdReady; }
    ReadinessFlag BannerAdShowing() const override { return _bannerAdShowing; }
    void InitAds() override;
    AdCompletion ShowAd() override;
    AdCompletion ShowSkippableAd() override;
    void ShowBannerAd(AddBannerPosition position) override;
    void DismissBanner() override;
    void MarkShown(AdPlacementType type) override;

    void LoadPlacement(AdPlacementType type);
    void CompleteReward(bool cancel);
    void CompleteSkippable(bool cancel);
    void CompleteAdObservable(std::string_view adName, std::shared_ptr<engine::rx::Subject<bool>>& pending,
                              bool cancel);

    const engine::rx::IReadOnlyReactiveProperty<AdsInitState>& InitState() const { return _initState; }

    // From the listener.
    void OnInitialized(bool succeeded);
    void OnPlacementReady(std::string_view placementId);
    void OnShowFinished(std::string_view placementId, AdsShowResult result);

private:
    using Flag = std::shared_ptr<engine::rx::ReactiveProperty<bool>>;

    void InitSceneObservables();
    AdCompletion NotStarted(std::string_view placementId);
    static void Replace(Flag& flag);

    // Shared, so a holder of an old flag keeps it alive after a scene load swaps the member.
    Flag _rewardVideoReady;
    Flag _skippableAdReady;
    Flag _bannerAdReady;
    Flag _bannerAdShowing;
    // Set once the start was requested and left set if the start fails; _initState holds the
    // network's answer.
    bool _initialized = false;
    IFeatureLogger& _logger;
    // Null while no reward show is waiting for its outcome.
    std::shared_ptr<engine::rx::Subject<bool>> _rewardAdCompleted;
    std::shared_ptr<engine::rx::Subject<bool>> _skippableAdCompleted;
    std::string _gameId;
    std::unique_ptr<AdNetworkEvents> _adsEvents;

    IAdsSdk& _sdk;
    engine::rx::ReactiveProperty<AdsInitState> _initState{AdsInitState::Pending};
    // Declared last and so destroyed first, before the flags its handler replaces.
    engine::rx::Subscription _sceneLoad;
};

} // namespace Quillaret::Common
