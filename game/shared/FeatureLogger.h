#pragma once

#include "game/shared/FeatureLoggingLevel.h"
#include "game/shared/IFeatureLogger.h"

#include <memory>
#include <string>

namespace Quillaret::Common {

// Writes "<feature>: <message>" to the engine's plain, warning or error log when the logger's
// level is at least the line's level.
class FeatureLogger final : public IFeatureLogger {
public:
    FeatureLogger(std::string_view featureName, FeatureLoggingLevel level);

    void Trace(std::string_view message) override;
    void Info(std::string_view message) override;
    void Warning(std::string_view message) override;
    void Error(std::string_view message) override;
    void SetFeatureName(std::string name) override { _featureName = std::move(name); }

    const std::string& FeatureName() const { return _featureName; }
    FeatureLoggingLevel Level() const { return _loggingLevel; }
    bool IsTraceEnabled() const override { return _loggingLevel >= FeatureLoggingLevel::Trace; }

    // Makes a new logger per call; agents and views created at run time take theirs from it.
    class Factory {
    public:
        std::unique_ptr<FeatureLogger> Create(std::string_view name, FeatureLoggingLevel level) const {
            return std::make_unique<FeatureLogger>(name, level);
        }
    };

private:
    void Write(FeatureLoggingLevel lineLevel, std::string_view message);

    std::string _featureName;
    FeatureLoggingLevel _loggingLevel;
};

} // namespace Quillaret::Common
