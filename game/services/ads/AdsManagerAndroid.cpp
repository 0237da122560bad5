/*
 * Starts ads once and clears a video placement's ready flag before passing its show on to the ad
 * service.
 */
#include "game/services/ads/AdsManagerAndroid.h"

#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

AdsManagerAndroid::AdsManagerAndroid(IFeatureLogger& logger, IAdService& adsService)
    : _adsService(adsService)
    , _logger(logger) {
    _logger.Trace("Started");
}

void AdsManagerAndroid::InitAds() {
    _logger.Trace("[InitAds Start]");
    if (_initialized) {
        return;
    }
    _adsService.InitAds();
    _initialized = true;
    _logger.Trace("[InitAds End]");
}

AdCompletion AdsManagerAndroid::ShowAd() {
    // Done first, so observers of the flag see false before the SDK is asked to show the video.
    _adsService.MarkShown(AdPlacementType::Reward);
    return _adsService.ShowAd();
}

AdCompletion AdsManagerAndroid::ShowSkippableAd() {
    _adsService.MarkShown(AdPlacementType::Skippable);
    return _adsService.ShowSkippableAd();
}

} // namespace Quillaret::Common
