#pragma once

#include "game/services/analytics/IAnalyticsSdk.h"

#include "engine/di/Inject.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::app {
class DataFolder;
}
namespace engine::time {
class IClock;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Services {

// Analytics that stay on the machine: each event becomes one JSON line in "analytics.jsonl" in the
// data folder, {"seq", "time_utc", "name", "values"} with the values in their sending order. A file
// past 5 MB is moved to "analytics.1.jsonl" (replacing the older one) before the next line.
class JsonLinesAnalyticsSink final : public IAnalyticsSdk {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view RotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t DefaultRotateBytes = 5u * 1024u * 1024u;

    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, const engine::app::DataFolder&,
                                      const engine::time::IClock&>;
    JsonLinesAnalyticsSink(Quillaret::Common::IFeatureLogger& logger,
                           const engine::app::DataFolder& dataFolder, const engine::time::IClock& clock,
                           std::uintmax_t rotateBytes = DefaultRotateBytes);

    void CustomEvent(std::string_view name, AnalyticsValues values) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void RotateIfFull();

    Quillaret::Common::IFeatureLogger& _logger;
    const engine::time::IClock& _clock;
    std::filesystem::path _path;
    std::filesystem::path _rotatedPath;
    std::uintmax_t _rotateBytes;
    std::int64_t _sequence = 0;
};

} // namespace App::Services
