#pragma once

#include <string>
#include <string_view>

namespace Quillaret::Common {

// A named logger with a level; every service, state, handler and agent logs only through one.
class IFeatureLogger {
public:
    virtual ~IFeatureLogger() = default;
    virtual void Trace(std::string_view message) = 0;
    // Whether Trace lines are written; callers building a Trace line on a busy path ask first.
    virtual bool IsTraceEnabled() const { return true; }
    virtual void Info(std::string_view message) = 0;
    virtual void Warning(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
    virtual void SetFeatureName(std::string name) = 0;
};

} // namespace Quillaret::Common
