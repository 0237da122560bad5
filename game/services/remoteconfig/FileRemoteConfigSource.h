#pragma once

#include "game/services/DeferredCalls.h"
#include "game/services/remoteconfig/IRemoteConfigService.h"

#include "engine/di/Inject.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::app {
class DataFolder;
}
namespace engine::async {
class Scheduler;
}

namespace Quillaret::Common {

class IFeatureLogger;

// The remote configuration, read from "remote_config.json" in the data folder instead of the network:
// one JSON object of keys and values, e.g. {"Trackwell_Android": true}. A fetch completes at the next
// frame, as Success, or as Failed when the file is missing or is not a JSON object.
class FileRemoteConfigSource final : public IRemoteConfigService {
public:
    static constexpr std::string_view FileName = "remote_config.json";

    using Inject =
        engine::di::Inject<IFeatureLogger&, const engine::app::DataFolder&, engine::async::Scheduler&>;
    FileRemoteConfigSource(IFeatureLogger& logger, const engine::app::DataFolder& dataFolder,
                           engine::async::Scheduler& scheduler);

    void SetFetchCompletedHandler(FetchCompleted handler) override { _handler = std::move(handler); }
    // The ids would only identify the player to a remote service; the local file needs neither.
    void SetCustomUserId(std::string_view) override {}
    void SetEnvironmentId(std::string_view) override {}
    void FetchConfigs(const RemoteConfigAttributes& userAttributes,
                      const RemoteConfigAttributes& appAttributes) override;
    bool GetBool(std::string_view key, bool defaultValue) const override;

private:
    ConfigResponse ReadFile();

    IFeatureLogger& _logger;
    const engine::app::DataFolder& _dataFolder;
    FetchCompleted _handler;
    // Each key of the file; empty where the value is not a boolean.
    std::map<std::string, std::optional<bool>, std::less<>> _values;
    DeferredCalls _calls;
};

} // namespace Quillaret::Common
