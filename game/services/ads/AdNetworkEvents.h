/*
 * Joins the ad network's two listener interfaces in one object that forwards to AdNetworkService.
 * The service creates it and passes it to the SDK twice, as start listener and as show listener.
 */
#pragma once

#include "game/services/ads/IAdsSdk.h"

#include <string_view>

namespace Quillaret::Common {

class AdNetworkService;
class IFeatureLogger;

// The ad network's listener: logs every callback and hands it to its service.
class AdNetworkEvents final : public IAdsInitializationListener, public IAdsShowListener {
public:
    static constexpr std::string_view REWARD_PLACEMENT_ID = "rewardedVideo";
    static constexpr std::string_view SKIPPABLE_PLACEMENT_ID = "video";
    static constexpr std::string_view BANNER_PLACEMENT_ID = "bannerPlacement";

    // Keeps references only, and the service passes itself while still under construction, so
    // nothing may be called on it here.
    AdNetworkEvents(IFeatureLogger& logger, AdNetworkService& adService);

    void OnAdsInitComplete() override;
    void OnAdsInitFailed(AdsInitializationError error, std::string_view message) override;
    void OnAdsReady(std::string_view placementId) override;
    void OnAdsDidError(std::string_view message) override;
    void OnAdsDidStart(std::string_view placementId) override;
    void OnAdsDidFinish(std::string_view placementId, AdsShowResult result) override;

private:
    AdNetworkService& _adService;
    IFeatureLogger& _logger;
};

} // namespace Quillaret::Common
