/*
 * Serves remote configuration values from a local JSON file. FetchConfigs defers its work;
 * ReadFile then refreshes _values and the registered handler gets the outcome. GetBool answers
 * from _values alone, so before the first completed fetch it returns the caller's default.
 */
#include "game/services/remoteconfig/FileRemoteConfigSource.h"

#include "game/shared/IFeatureLogger.h"

#include "engine/app/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Quillaret::Common {

FileRemoteConfigSource::FileRemoteConfigSource(IFeatureLogger& logger,
                                               const engine::app::DataFolder& dataFolder,
                                               engine::async::Scheduler& scheduler)
    : _logger(logger)
    , _dataFolder(dataFolder)
    , _calls(scheduler) {}

void FileRemoteConfigSource::FetchConfigs(const RemoteConfigAttributes&, const RemoteConfigAttributes&) {
    _logger.Info("simulated remote configuration fetch");
    // Deferred so that the handler does not run inside FetchConfigs; the file is read at
    // completion, not at the request.
    _calls.After(0.0, [this] {
        const ConfigResponse response = ReadFile();
        // RemoteConfigManager empties the handler in its destructor, which can happen between the
        // request and this point.
        if (_handler) {
            _handler(response);
        }
    });
}

ConfigResponse FileRemoteConfigSource::ReadFile() {
    const std::filesystem::path path = _dataFolder.Path() / FileName;
    // The error_code overload returns false on a failed lookup instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // No file is the ordinary case: nothing was configured, so the defaults are the answer.
        _logger.Info("simulated remote configuration: no file, defaults apply");
        return {ConfigOrigin::Default, ConfigRequestStatus::Success};
    }
    std::ifstream in(path, std::ios::binary);
    // The last argument turns exceptions off: malformed text gives a discarded value, tested
    // below.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        _logger.Warning(std::string(FileName).append(" is not a JSON object; defaults apply"));
        return {ConfigOrigin::Default, ConfigRequestStatus::Failed};
    }
    // Cleared only once an object was parsed, so keys removed from the file vanish, while a failed
    // parse keeps the earlier values.
    _values.clear();
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            _values[key] = value.get<bool>();
        } else {
            // The empty entry lets GetBool tell a wrong type from a missing key: a key set to 1
            // warns, an absent one falls back silently.
            _values[key] = std::nullopt;
        }
    }
    return {ConfigOrigin::Remote, ConfigRequestStatus::Success};
}

bool FileRemoteConfigSource::GetBool(std::string_view key, bool defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    if (!found->second.has_value()) {
        _logger.Warning(
            std::string("remote key ").append(key).append(" is not a boolean; its default applies"));
        return defaultValue;
    }
    return *found->second;
}

} // namespace Quillaret::Common
