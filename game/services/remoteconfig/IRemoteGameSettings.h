/*
 * Supplies the two ids that RemoteConfigManager hands to the service before it fetches.
 */
#pragma once

#include <string>

namespace Quillaret::Common {

class IRemoteGameSettings {
public:
    virtual ~IRemoteGameSettings() = default;
    virtual const std::string& EnvironmentID() const = 0;
    virtual const std::string& UserID() const = 0;
};

} // namespace Quillaret::Common
