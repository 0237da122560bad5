#pragma once

#include <span>
#include <string>

namespace App {

// The engine's graphics quality levels as the governor sees them: 0 is the lowest.
class IQualitySettings {
public:
    virtual ~IQualitySettings() = default;

    virtual int QualityLevel() const = 0;
    // A level outside the known ones is clamped to them.
    virtual void SetQualityLevel(int level) = 0;
    // One name per level, lowest first.
    virtual std::span<const std::string> Names() const = 0;
};

} // namespace App
