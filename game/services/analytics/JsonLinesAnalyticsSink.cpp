/*
 * Appends each event to a local file as one line of JSON. CustomEvent builds the line in memory,
 * makes sure the folder exists, lets RotateIfFull move a full file aside, and then opens, writes
 * and closes the file. Failures to rotate or write are logged as warnings and not passed to the
 * caller.
 */
#include "game/services/analytics/JsonLinesAnalyticsSink.h"

#include "game/shared/IFeatureLogger.h"

#include "engine/app/DataFolder.h"
#include "engine/time/IClock.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <type_traits>

namespace App::Services {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(Quillaret::Common::IFeatureLogger& logger,
                                               const engine::app::DataFolder& dataFolder,
                                               const engine::time::IClock& clock, std::uintmax_t rotateBytes)
    : _logger(logger)
    , _clock(clock)
    , _path(dataFolder.Path() / FileName)
    , _rotatedPath(dataFolder.Path() / RotatedFileName)
    , _rotateBytes(rotateBytes) {}

void JsonLinesAnalyticsSink::RotateIfFull() {
    std::error_code error;
    const auto size = std::filesystem::file_size(_path, error);
    // A missing file also reports an error here, which is the normal case for the first event.
    if (error || size < _rotateBytes) {
        return;
    }
    // When the move fails, the next line is still appended to the full file, and the move is tried
    // again with the next event.
    std::filesystem::rename(_path, _rotatedPath, error);
    if (error) {
        _logger.Warning(std::string("unable to move ").append(FileName).append(" aside"));
    }
}

void JsonLinesAnalyticsSink::CustomEvent(std::string_view name, AnalyticsValues values) {
    nlohmann::ordered_json line;
    // Counts from 1 for each sink object and advances even when the write fails, so a lost event
    // shows as a gap.
    line["seq"] = ++_sequence;
    line["time_utc"] = _clock.UtcNow().ToIso8601();
    line["name"] = name;
    // Added last on purpose: the ordered object stores its members in a vector, so another key
    // added to the line afterwards could leave this reference dangling.
    auto& out = line["values"] = nlohmann::ordered_json::object();
    for (const AnalyticsEntry& entry : values) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    out[entry.Key] = nullptr;
                } else {
                    out[entry.Key] = value;
                }
            },
            entry.Value);
    }

    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    // Must come before the open, since the stream would otherwise hold the file being moved.
    RotateIfFull();
    std::ofstream file(_path, std::ios::binary | std::ios::app);
    // Invalid UTF-8 is replaced instead of making dump throw. Line breaks inside texts are
    // escaped, so an event stays on one line.
    file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Pushes buffered data out so that the check below also sees write errors.
    file.flush();
    if (!file) {
        _logger.Warning(std::string("unable to write the analytics event ").append(name));
    }
}

} // namespace App::Services
