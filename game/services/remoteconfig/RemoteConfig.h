#pragma once

#include "game/services/remoteconfig/IRemoteConfigService.h"

#include "engine/rx/ReactiveProperty.h"

namespace Quillaret::Common {

// The two remote switches. `Initialized` turns true at the first applied fetch and stays true.
class RemoteConfig {
public:
    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    engine::rx::ReactiveProperty<bool> Initialized{false};
    bool Zuv = false;
    bool Trackwell = false;
    // The status of the last applied fetch: anything but Success means the switches are defaults.
    ConfigRequestStatus LastFetchStatus = ConfigRequestStatus::None;
};

} // namespace Quillaret::Common
