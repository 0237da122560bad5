#pragma once

#include "game/model/assets/FeatureAssetFields.h"
#include "game/model/assets/MissionGoalType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace AppData {

// One goal of a mission; Upgrade is set for an Upgrade goal, Card for a Card goal.
struct MissionGoalSO {
    // Also the localisation key of the goal's text.
    std::string Name;
    MissionGoalType Type = MissionGoalType::Upgrade;
    UpgradeRef Upgrade;
    UpgradeRef Card;
    std::int32_t Value = 0;
};

// One mission of a stage: its goals and its reward in gems.
struct MissionSO {
    // Dot-separated ("Missions.Stage1.Yard.FirstCars"); the whole name is the localisation key and its
    // fourth part the key of the collected mission in the save.
    std::string Name;
    std::int32_t Reward = 0;
    std::vector<MissionGoalSO> Goals;

    // The fourth dot-separated part of a mission name; empty when the name has fewer than four parts.
    static std::string_view SaveKey(std::string_view configuredName);
};

} // namespace AppData
