#pragma once

#include "game/services/attribution/IAttributionService.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace Quillaret::Common {

class IAttributionSdk;
class IFeatureLogger;
class IRemoteConfigManager;
class ITrackingConsent;

// Sets the attribution tracker's ad-tracking limit once, when the remote configuration first arrives:
// off only when the remote switch allows tracking and the player agreed to it, on otherwise.
class AttributionTrackingService final : public IAttributionService {
public:
    using Inject =
        engine::di::Inject<IFeatureLogger&, IRemoteConfigManager&, ITrackingConsent&, IAttributionSdk&>;
    AttributionTrackingService(IFeatureLogger& logger, IRemoteConfigManager& remoteConfig,
                               ITrackingConsent& consent, IAttributionSdk& sdk);

    engine::async::Task<void> EnableTracking() override;
    engine::async::Task<void> DisableTracking() override;

private:
    void RemoteConfigOnInitialized();

    IFeatureLogger& _logger;
    IRemoteConfigManager& _remoteConfig;
    ITrackingConsent& _consent;
    IAttributionSdk& _sdk;
    engine::rx::Subscription _initialized;
};

} // namespace Quillaret::Common
