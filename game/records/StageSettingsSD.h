#pragma once

#include "game/records/SaveGameConfig.h"

#include <string>
#include <vector>

namespace App::Save {

// The stages unlocked so far and the stage played last.
struct StageSettingsSD {
    std::vector<std::string> UnlockedStages;
    std::string LastStage;

    StageSettingsSD() = default;
    // A new game: only the first configured stage is unlocked, and it is the last stage.
    explicit StageSettingsSD(const SaveGameConfig& config) {
        if (!config.StageNames.empty()) {
            UnlockedStages.push_back(config.StageNames.front());
            LastStage = UnlockedStages.front();
        }
    }

    bool operator==(const StageSettingsSD&) const = default;
};

} // namespace App::Save
