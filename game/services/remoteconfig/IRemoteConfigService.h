#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Quillaret::Common {

// The port to a remote-configuration service.

enum class ConfigRequestStatus : std::int32_t { None, Failed, Success, Pending };
enum class ConfigOrigin : std::int32_t { Default, Cached, Remote };

std::string_view ToString(ConfigRequestStatus status);
std::string_view ToString(ConfigOrigin origin);

struct ConfigResponse {
    ConfigOrigin RequestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus Status = ConfigRequestStatus::None;
};

// Attributes a fetch sends along, as user and as app attributes.
struct RemoteConfigAttributes {
    bool Zuv_IOS = false;
    bool Zuv_Android = false;
    bool Trackwell_IOS = false;
    bool Trackwell_Android = false;
};

class IRemoteConfigService {
public:
    using FetchCompleted = std::function<void(const ConfigResponse&)>;

    virtual ~IRemoteConfigService() = default;
    // One handler; an empty one unregisters. Completions arrive on the main thread on a later frame.
    virtual void SetFetchCompletedHandler(FetchCompleted handler) = 0;
    virtual void SetCustomUserId(std::string_view userId) = 0;
    virtual void SetEnvironmentId(std::string_view environmentId) = 0;
    virtual void FetchConfigs(const RemoteConfigAttributes& userAttributes,
                              const RemoteConfigAttributes& appAttributes) = 0;
    // A key of the fetched app configuration; `defaultValue` when it is missing or not a boolean.
    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
};

} // namespace Quillaret::Common
