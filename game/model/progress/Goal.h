#pragma once

#include "game/model/assets/MissionGoalType.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <string>

namespace AppData {
struct MissionGoalSO;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace engine::text {
class Localization;
}

namespace AppData::Entities {

class ICardUpgrades;

// One goal of a mission: what it watches and its target. The missions screens advance it.
class Goal {
public:
    using Inject =
        engine::di::Inject<App::Upgrades::UpgradeState&, const ICardUpgrades&, engine::text::Localization&>;
    using Factory = engine::di::Factory<Goal, const MissionGoalSO&>;

    Goal(const MissionGoalSO& asset, App::Upgrades::UpgradeState& upgradeState, const ICardUpgrades& cards,
         engine::text::Localization& localization);
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;

    const std::string Name;
    const std::string DisplayName;
    const MissionGoalType Type;
    // The target.
    const std::int32_t Value;
    // Only for an Upgrade goal: the stage upgrade it watches. Null for other goals, and for an Upgrade
    // goal whose upgrade the stage does not have.
    Upgrades::EntityUpgrade* const Upgrade;
    // Only for a Card goal, likewise.
    Upgrades::EntityUpgrade* const Card;
    engine::rx::ReactiveProperty<bool> Completed{false};
    // 0 to 1.
    engine::rx::ReactiveProperty<float> Progress{0.0f};
    // The goal's line of text; written by the missions screen.
    std::string Status;

    // False for an Upgrade or Card goal that names nothing the stage has; such a goal can never be met.
    bool HasTarget() const;
    // The name of the upgrade or card the goal's asset names; empty for other goals.
    const std::string& TargetName() const { return _targetName; }

private:
    std::string _targetName;
};

} // namespace AppData::Entities
