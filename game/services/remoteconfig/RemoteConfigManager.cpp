/*
 * Drives one configuration fetch and copies its result into the shared RemoteConfig. The
 * constructor registers a handler, passes the ids and starts the fetch; the service later calls
 * ApplyRemoteSettings, which reads both switches back through GetBool. Observers of Initialized
 * are told last. The destructor unregisters the handler.
 */
#include "game/services/remoteconfig/RemoteConfigManager.h"

#include "game/services/remoteconfig/IRemoteGameSettings.h"
#include "game/shared/IFeatureLogger.h"

#include <string>

namespace Quillaret::Common {

namespace {

// These must match the key names in the configuration exactly; a misspelt key is not reported, it
// just reads as false.
constexpr std::string_view ZuvKey = "Zuv_Android";
constexpr std::string_view TrackwellKey = "Trackwell_Android";

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// There is no default case, so a compiler can warn when an enumerator is added without a name. The
// return after the switch covers values outside the enum.
std::string_view ToString(ConfigRequestStatus status) {
    switch (status) {
    case ConfigRequestStatus::None:
        return "None";
    case ConfigRequestStatus::Failed:
        return "Failed";
    case ConfigRequestStatus::Success:
        return "Success";
    case ConfigRequestStatus::Pending:
        return "Pending";
    }
    return "None";
}

std::string_view ToString(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Default:
        return "Default";
    case ConfigOrigin::Cached:
        return "Cached";
    case ConfigOrigin::Remote:
        return "Remote";
    }
    return "Default";
}

RemoteConfigManager::RemoteConfigManager(IFeatureLogger& logger,
                                         const IRemoteGameSettings& remoteGameSettings,
                                         IRemoteConfigService& service)
    : _remoteSettings(std::make_unique<RemoteConfig>())
    , _logger(logger)
    , _service(service) {
    _logger.Info("Started");
    // Registered before the fetch starts, so that its completion cannot be missed. The lambda
    // holds this, which is why the destructor has to remove it.
    _service.SetFetchCompletedHandler(
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    _service.SetCustomUserId(remoteGameSettings.UserID());
    _service.SetEnvironmentId(remoteGameSettings.EnvironmentID());
    // Default-constructed attributes send all four flags as false.
    _service.FetchConfigs(RemoteConfigAttributes{}, RemoteConfigAttributes{});
}

RemoteConfigManager::~RemoteConfigManager() {
    // An empty handler unregisters; without it a later completion would call into a destroyed
    // manager.
    _service.SetFetchCompletedHandler({});
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    std::string line = "[ConfigResponse status=";
    line.append(ToString(response.Status))
        .append(" requestOrigin=")
        .append(ToString(response.RequestOrigin))
        .append("]");
    _logger.Trace(line);

    auto& settings = *_remoteSettings;
    // Read whatever the status: after a failed fetch GetBool gives the value the service still
    // holds, or false.
    settings.Zuv = _service.GetBool(ZuvKey, false);
    settings.Trackwell = _service.GetBool(TrackwellKey, false);
    settings.LastFetchStatus = response.Status;

    line = "[Settings Zuv=";
    line.append(BoolText(settings.Zuv))
        .append(" Trackwell=")
        .append(BoolText(settings.Trackwell))
        .append("]");
    _logger.Trace(line);
    // A failed fetch still settles the switches, so say that they are only what the service holds.
    if (response.Status != ConfigRequestStatus::Success) {
        _logger.Warning(std::string("remote configuration not fetched (status=")
                            .append(ToString(response.Status))
                            .append("), using held or default settings"));
    }
    // Set last, so that whoever reacts to Initialized finds the switches and LastFetchStatus
    // already filled in. It is set after a failed fetch too, so waiting for it does not hang on an
    // error.
    settings.Initialized.Set(true);
}

} // namespace Quillaret::Common
