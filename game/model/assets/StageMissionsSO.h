#pragma once

#include "game/model/assets/MissionSO.h"

#include <string>
#include <vector>

namespace AppData {

// The stage's missions in the order the missions screen lists them.
struct StageMissionsSO {
    std::string Name;
    std::string Icon;
    std::vector<MissionSO> Missions;
};

} // namespace AppData
