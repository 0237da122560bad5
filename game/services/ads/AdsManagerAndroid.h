/*
 * Forwards the game's ad calls to one IAdService and keeps no ad state but a flag for having asked
 * to start. Readiness flags and completion streams are the service's own objects, passed through
 * unchanged.
 */
#pragma once

#include "game/services/ads/IAdsManager.h"

#include "engine/di/Inject.h"

namespace Quillaret::Common {

class IFeatureLogger;

class AdsManagerAndroid final : public IAdsManager {
public:
    using Inject = engine::di::Inject<IFeatureLogger&, IAdService&>;
    AdsManagerAndroid(IFeatureLogger& logger, IAdService& adsService);

    // Fetched from the service at each call, not cached, so a reader gets the current object after
    // a scene load.
    ReadinessFlag RewardVideoIsReady() const override { return _adsService.RewardVideoReady(); }
    ReadinessFlag SkippableAdIsReady() const override { return _adsService.SkippableAdReady(); }
    ReadinessFlag BannerAdIsReady() const override { return _adsService.BannerAdReady(); }
    ReadinessFlag BannerAdShowing() const override { return _adsService.BannerAdShowing(); }
    // True once InitAds ran, whatever the network reports later.
    bool Initialized() const override { return _initialized; }
    void InitAds() override;
    AdCompletion ShowAd() override;
    AdCompletion ShowSkippableAd() override;
    void ShowBannerAd(AddBannerPosition position) override { _adsService.ShowBannerAd(position); }
    void DismissBanner() override { _adsService.DismissBanner(); }

private:
    // Set by InitAds to stop a second start.
    bool _initialized = false;
    IAdService& _adsService;
    IFeatureLogger& _logger;
};

} // namespace Quillaret::Common
