/*
 * Holds one graphics quality level and keeps it within the named ones.
 */
#include "game/frame/time/QualitySettings.h"

#include <algorithm>
#include <stdexcept>

namespace App {

QualitySettings::QualitySettings(std::vector<std::string> names, int initialLevel)
    : _names(std::move(names)) {
    if (_names.empty()) {
        throw std::invalid_argument("quality settings need at least one level name");
    }
    SetQualityLevel(initialLevel);
}

void QualitySettings::SetQualityLevel(int level) {
    // Three names give the range 0 to 2, so 7 becomes 2; with no names the upper bound would fall
    // below 0.
    _level = std::clamp(level, 0, static_cast<int>(_names.size()) - 1);
}

} // namespace App
