/*
 * Lets game code start ads, show them and read their state without knowing which platform's
 * implementation is behind it.
 */
#pragma once

#include "game/services/ads/IAdService.h"

namespace Quillaret::Common {

// The ads facade the rest of the game uses.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual ReadinessFlag RewardVideoIsReady() const = 0;
    virtual ReadinessFlag SkippableAdIsReady() const = 0;
    virtual ReadinessFlag BannerAdIsReady() const = 0;
    virtual ReadinessFlag BannerAdShowing() const = 0;
    virtual bool Initialized() const = 0;
    // Call before a video show: until the service has started the network, ShowAd and
    // ShowSkippableAd return a stream that has already ended.
    virtual void InitAds() = 0;
    virtual AdCompletion ShowAd() = 0;
    virtual AdCompletion ShowSkippableAd() = 0;
    virtual void ShowBannerAd(AddBannerPosition position) = 0;
    virtual void DismissBanner() = 0;
};

} // namespace Quillaret::Common
