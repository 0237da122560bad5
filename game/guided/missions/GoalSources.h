#pragma once

#include "game/model/assets/MissionGoalType.h"

#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <string>

namespace AppData::Entities {
class Goal;
}
namespace App::Missions {
class StatisticsState;
}
namespace App::Upgrades {
class UpgradeState;
}

namespace App {

// The live value a mission goal watches: an upgrade's or a card's level or the stage's stars (whole
// numbers), or one of the statistics (floats). At most one of the two is set; neither for a type no
// goal can watch (the reserved 12, a number past the last type) or an upgrade goal without its upgrade.
struct GoalSource {
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>* Int = nullptr;
    const engine::rx::IReadOnlyReactiveProperty<float>* Float = nullptr;

    bool Found() const { return Int != nullptr || Float != nullptr; }
};

GoalSource FindGoalSource(const AppData::Entities::Goal& goal, Missions::StatisticsState& statistics,
                          Upgrades::UpgradeState& upgrades);

// True for the rate goals, shown as "n min/m min".
bool IsPerMinuteFormat(AppData::MissionGoalType type);

// The type's name ("MoneyTotal"), or its number for a value no type has.
std::string GoalTypeName(AppData::MissionGoalType type);

} // namespace App
