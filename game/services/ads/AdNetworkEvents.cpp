/*
 * Turns the ad network's callbacks into log lines and calls on AdNetworkService. Start results,
 * ready placements and finished shows go on to the service, which keeps the flags and completes
 * the callers' streams; errors and show starts end here as log lines. The two ToString functions
 * supply the words those lines use for error codes and outcomes.
 */
#include "game/services/ads/AdNetworkEvents.h"

#include "game/services/ads/AdNetworkService.h"
#include "game/shared/IFeatureLogger.h"

#include <string>

namespace Quillaret::Common {

// With no default label, a compiler that checks switches can point out a new enumerator. Unknown
// and values outside the enum end at the fallback.
std::string_view ToString(AdsInitializationError error) {
    switch (error) {
    case AdsInitializationError::InternalError:
        return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdsInitializationError::AdBlockerDetected:
        return "AD_BLOCKER_DETECTED";
    case AdsInitializationError::Unknown:
        break;
    }
    return "UNKNOWN";
}

std::string_view ToString(AdsShowResult result) {
    switch (result) {
    case AdsShowResult::Failed:
        return "Failed";
    case AdsShowResult::Skipped:
        return "Skipped";
    case AdsShowResult::Finished:
        return "Finished";
    }
    return "Failed";
}

AdNetworkEvents::AdNetworkEvents(IFeatureLogger& logger, AdNetworkService& adService)
    : _adService(adService)
    , _logger(logger) {}

void AdNetworkEvents::OnAdsInitComplete() {
    _logger.Info("OnInitializationComplete");
    _adService.OnInitialized(true);
}

// For InternalError with the message "simulated start failure" the line reads
// "OnInitializationFailed INTERNAL_ERROR simulated start failure".
void AdNetworkEvents::OnAdsInitFailed(AdsInitializationError error, std::string_view message) {
    std::string line = "OnInitializationFailed ";
    line.append(ToString(error)).append(" ").append(message);
    _logger.Error(line);
    _adService.OnInitialized(false);
}

void AdNetworkEvents::OnAdsReady(std::string_view placementId) {
    _logger.Trace(std::string("OnAdsReady ").append(placementId));
    // An empty id names no placement, so it is logged but raises no flag.
    if (placementId.empty()) {
        return;
    }
    _adService.OnPlacementReady(placementId);
}

void AdNetworkEvents::OnAdsDidError(std::string_view message) {
    _logger.Error(std::string("OnAdsDidError ").append(message));
}

void AdNetworkEvents::OnAdsDidStart(std::string_view placementId) {
    _logger.Trace(std::string("OnAdsDidStart ").append(placementId));
}

void AdNetworkEvents::OnAdsDidFinish(std::string_view placementId, AdsShowResult result) {
    _adService.OnShowFinished(placementId, result);
    std::string line = "ad finished id=";
    line.append(placementId).append(" result=").append(ToString(result));
    _logger.Trace(line);
}

} // namespace Quillaret::Common
