#pragma once

#include "game/services/ads/AdPlacementType.h"

#include "engine/rx/IObservable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <memory>

namespace Quillaret::Common {

using ReadinessFlag = std::shared_ptr<const engine::rx::IReadOnlyReactiveProperty<bool>>;
// Delivers `true` once when the video was watched to the end, then completes; a skipped, failed or
// superseded show completes without a value, so a caller never waits for ever.
using AdCompletion = std::shared_ptr<const engine::rx::IObservable<bool>>;

class IAdService {
public:
    virtual ~IAdService() = default;
    // The flags are replaced at every stage switch: read them again after one.
    virtual ReadinessFlag RewardVideoReady() const = 0;
    virtual ReadinessFlag SkippableAdReady() const = 0;
    virtual ReadinessFlag BannerAdReady() const = 0;
    virtual ReadinessFlag BannerAdShowing() const = 0;
    virtual void InitAds() = 0;
    virtual AdCompletion ShowAd() = 0;
    virtual AdCompletion ShowSkippableAd() = 0;
    virtual void ShowBannerAd(AddBannerPosition position) = 0;
    virtual void DismissBanner() = 0;
    // The placement is about to be shown, so it is no longer ready; the flags stay read-only outside.
    virtual void MarkShown(AdPlacementType type) = 0;
};

} // namespace Quillaret::Common
