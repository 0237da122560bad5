/*
 * Decides whether the attribution SDK may track ads. The constructor subscribes to the remote
 * settings' Initialized flag; once it is true, the handler combines the Trackwell switch with the
 * player's consent and calls EnableTracking or DisableTracking, which set the SDK's limit and log
 * the outcome.
 */
#include "game/services/attribution/AttributionTrackingService.h"

#include "game/services/attribution/IAttributionSdk.h"
#include "game/services/consent/ITrackingConsent.h"
#include "game/services/remoteconfig/IRemoteConfigManager.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/shared/IFeatureLogger.h"

#include <string>

namespace Quillaret::Common {

AttributionTrackingService::AttributionTrackingService(IFeatureLogger& logger,
                                                       IRemoteConfigManager& remoteConfig,
                                                       ITrackingConsent& consent, IAttributionSdk& sdk)
    : _logger(logger)
    , _remoteConfig(remoteConfig)
    , _consent(consent)
    , _sdk(sdk) {
    // The flag only ever turns true once, so the decision is made once per process.
    _initialized = _remoteConfig.RemoteSettings().Initialized.Subscribe([this](const bool& initialized) {
        // A false value means the settings have not arrived, so the limit is left alone until
        // then.
        if (initialized) {
            RemoteConfigOnInitialized();
        }
    });
}

void AttributionTrackingService::RemoteConfigOnInitialized() {
    const bool trackwell = _remoteConfig.RemoteSettings().Trackwell;
    _logger.Info(std::string("[RemoteConfigOnInitialized Trackwell=") + (trackwell ? "true" : "false") + "]");
    // Consent is asked for only when Trackwell is on; with it off, tracking is disabled without
    // the question.
    if (trackwell && _consent.ConsentGranted()) {
        // The returned task is already complete, so dropping it loses no work.
        static_cast<void>(EnableTracking());
    } else {
        static_cast<void>(DisableTracking());
    }
}

engine::async::Task<void> AttributionTrackingService::EnableTracking() {
    // The SDK's flag is the inverse of this switch: enabling tracking means lifting the limit.
    _sdk.SetLimitAdTracking(false);
    _logger.Info("[EnableTracking]");
    return engine::async::CompletedTask();
}

engine::async::Task<void> AttributionTrackingService::DisableTracking() {
    _sdk.SetLimitAdTracking(true);
    _logger.Info("[DisableTracking]");
    return engine::async::CompletedTask();
}

} // namespace Quillaret::Common
