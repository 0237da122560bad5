/*
 * Calls the tracking manager and then starts ads, once per object.
 */
#include "game/services/ads/AdsManagerIOS.h"

#include "game/services/consent/IAppleTrackingManager.h"
#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

AdsManagerIOS::AdsManagerIOS(IFeatureLogger& logger, IAppleTrackingManager& trackingManager,
                             IAdService& adsService)
    : _adsService(adsService)
    , _logger(logger)
    , _trackingManager(trackingManager) {
    _logger.Trace("Started");
}

void AdsManagerIOS::InitAds() {
    _logger.Trace("[InitAds Start]");
    if (_initialized) {
        return;
    }
    // Comes before the ad service starts, so that tracking consent is asked for ahead of any
    // request to the network.
    _trackingManager.TrackingAuthorization();
    _adsService.InitAds();
    _initialized = true;
    _logger.Trace("[InitAds End]");
}

} // namespace Quillaret::Common
