/*
 * Puts the tracking request in front of the ad start and otherwise passes calls straight to
 * IAdService. The service owns the flags and streams handed out; the one thing kept here besides
 * references is whether InitAds has run.
 */
#pragma once

#include "game/services/ads/IAdsManager.h"

#include "engine/di/Inject.h"

namespace Quillaret::Common {

class IAppleTrackingManager;
class IFeatureLogger;

// The ads facade of a platform that asks for tracking consent before ads start. Not bound here.
class AdsManagerIOS final : public IAdsManager {
public:
    using Inject = engine::di::Inject<IFeatureLogger&, IAppleTrackingManager&, IAdService&>;
    AdsManagerIOS(IFeatureLogger& logger, IAppleTrackingManager& trackingManager, IAdService& adsService);

    // Read through on each call, because the service swaps its flag objects when a scene loads.
    ReadinessFlag RewardVideoIsReady() const override { return _adsService.RewardVideoReady(); }
    ReadinessFlag SkippableAdIsReady() const override { return _adsService.SkippableAdReady(); }
    ReadinessFlag BannerAdIsReady() const override { return _adsService.BannerAdReady(); }
    ReadinessFlag BannerAdShowing() const override { return _adsService.BannerAdShowing(); }
    // Says that the start was requested, not that the network came up.
    bool Initialized() const override { return _initialized; }
    void InitAds() override;
    AdCompletion ShowAd() override { return _adsService.ShowAd(); }
    AdCompletion ShowSkippableAd() override { return _adsService.ShowSkippableAd(); }
    void ShowBannerAd(AddBannerPosition position) override { _adsService.ShowBannerAd(position); }
    void DismissBanner() override { _adsService.DismissBanner(); }

private:
    bool _initialized = false;
    IAdService& _adsService;
    IFeatureLogger& _logger;
    IAppleTrackingManager& _trackingManager;
};

} // namespace Quillaret::Common
