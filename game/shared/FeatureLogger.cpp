/*
 * Filters one feature's log lines by level and prefixes them with its name. The four public
 * methods differ only in the level they give to Write, which drops the line or sends it to the
 * matching engine log call.
 */
#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"

namespace Quillaret::Common {

namespace {

// Strips blanks and commas from both ends and keeps those inside. For ", Ads ," first is 2 and
// last is 4, so substr takes 3 characters, "Ads". The result is a view into the argument and owns
// nothing.
std::string_view TrimBlanksAndCommas(std::string_view name) {
    constexpr std::string_view trimmed = " ,";
    const auto first = name.find_first_not_of(trimmed);
    // A name made up of blanks and commas alone, or an empty one, has no first character to keep.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = name.find_last_not_of(trimmed);
    return name.substr(first, last - first + 1);
}

} // namespace

FeatureLogger::FeatureLogger(std::string_view featureName, FeatureLoggingLevel level)
    : _featureName(TrimBlanksAndCommas(featureName))
    , _loggingLevel(level) {}

void FeatureLogger::Trace(std::string_view message) {
    Write(FeatureLoggingLevel::Trace, message);
}
void FeatureLogger::Info(std::string_view message) {
    Write(FeatureLoggingLevel::Info, message);
}
void FeatureLogger::Warning(std::string_view message) {
    Write(FeatureLoggingLevel::Warning, message);
}
void FeatureLogger::Error(std::string_view message) {
    Write(FeatureLoggingLevel::Error, message);
}

void FeatureLogger::Write(FeatureLoggingLevel lineLevel, std::string_view message) {
    // Relies on the enum's order: a line passes when its level is at or below the logger's. None
    // is a setting, not a line level, so a line marked None is dropped whatever the setting.
    if (_loggingLevel < lineLevel || lineLevel == FeatureLoggingLevel::None) {
        return;
    }
    std::string line;
    // The 2 is for ": ", so the line is built in one allocation at most: "Ads" and "ready" need 3
    // + 2 + 5 = 10.
    line.reserve(_featureName.size() + 2 + message.size());
    line.append(_featureName).append(": ").append(message);
    switch (lineLevel) {
    case FeatureLoggingLevel::Error:
        engine::io::Log::Error(line);
        break;
    case FeatureLoggingLevel::Warning:
        engine::io::Log::Warning(line);
        break;
    // Info and Trace lines share the plain output, so the level is not visible there.
    default:
        engine::io::Log::Plain(line);
        break;
    }
}

} // namespace Quillaret::Common
