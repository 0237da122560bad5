/*
 * Gives readers const access to the remote switches without exposing the fetch.
 */
#pragma once

namespace Quillaret::Common {

class RemoteConfig;

class IRemoteConfigManager {
public:
    virtual ~IRemoteConfigManager() = default;
    virtual const RemoteConfig& RemoteSettings() const = 0;
};

} // namespace Quillaret::Common
