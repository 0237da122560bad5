/*
 * Declares the owner of the remote switches. It creates the RemoteConfig, is the one that writes
 * to it when a fetch completes, and lends it out as const.
 */
#pragma once

#include "game/services/remoteconfig/IRemoteConfigManager.h"
#include "game/services/remoteconfig/IRemoteConfigService.h"
#include "game/services/remoteconfig/RemoteConfig.h"

#include "engine/di/Inject.h"

#include <memory>

namespace Quillaret::Common {

class IFeatureLogger;
class IRemoteGameSettings;

// Fetches the remote configuration once per process and applies every completion to its switches.
class RemoteConfigManager final : public IRemoteConfigManager {
public:
    using RemoteConfigAttributes = Quillaret::Common::RemoteConfigAttributes;

    using Inject = engine::di::Inject<IFeatureLogger&, const IRemoteGameSettings&, IRemoteConfigService&>;
    // Construction already starts the fetch, so the service must be ready to accept calls by then.
    RemoteConfigManager(IFeatureLogger& logger, const IRemoteGameSettings& remoteGameSettings,
                        IRemoteConfigService& service);
    ~RemoteConfigManager() override;
    // Not copyable: the handler given to the service points at this one object.
    RemoteConfigManager(const RemoteConfigManager&) = delete;
    RemoteConfigManager& operator=(const RemoteConfigManager&) = delete;

    // The reference stays valid for the manager's lifetime, and its values change in place when a
    // fetch is applied.
    const RemoteConfig& RemoteSettings() const override { return *_remoteSettings; }

private:
    void ApplyRemoteSettings(const ConfigResponse& response);

    std::unique_ptr<RemoteConfig> _remoteSettings;
    IFeatureLogger& _logger;
    // Must outlive the manager, whose destructor still calls it.
    IRemoteConfigService& _service;
};

} // namespace Quillaret::Common
