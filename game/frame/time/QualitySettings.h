#pragma once

#include "game/frame/time/IQualitySettings.h"

#include <string>
#include <vector>

namespace App {

// Quality levels held in memory; the names come from the project's content.
class QualitySettings final : public IQualitySettings {
public:
    // At least one name; an empty list is a content error (std::invalid_argument).
    explicit QualitySettings(std::vector<std::string> names, int initialLevel = 0);

    int QualityLevel() const override { return _level; }
    void SetQualityLevel(int level) override;
    std::span<const std::string> Names() const override { return _names; }

private:
    std::vector<std::string> _names;
    int _level = 0;
};

} // namespace App
