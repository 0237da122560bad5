/*
 * Turns a goal asset into a goal bound to the upgrade or card it watches. The lookup happens once,
 * at construction, and may find nothing; HasTarget then tells the mission to leave the goal out.
 */
#include "game/model/progress/Goal.h"

#include "game/model/assets/MissionSO.h"
#include "game/model/progress/ICardUpgrades.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"

#include "engine/text/Localization.h"

namespace AppData::Entities {

namespace {
// Returns a reference, so the empty name has to be a static that outlives the call.
const std::string& NameOf(const UpgradeRef& upgrade) {
    static const std::string none;
    return upgrade != nullptr ? upgrade->Name : none;
}
} // namespace

// The target's name is kept apart from the lookup result, so a failed lookup can still be logged
// by name.
Goal::Goal(const MissionGoalSO& asset, App::Upgrades::UpgradeState& upgradeState, const ICardUpgrades& cards,
           engine::text::Localization& localization)
    : Name(asset.Name)
    , DisplayName(localization.Get(asset.Name))
    , Type(asset.Type)
    , Value(asset.Value)
    , Upgrade(asset.Type == MissionGoalType::Upgrade ? upgradeState.Find(NameOf(asset.Upgrade)) : nullptr)
    , Card(asset.Type == MissionGoalType::Card ? cards.FindCardUpgrade(NameOf(asset.Card)) : nullptr)
    , _targetName(asset.Type == MissionGoalType::Upgrade ? NameOf(asset.Upgrade)
                  : asset.Type == MissionGoalType::Card  ? NameOf(asset.Card)
                                                         : std::string()) {}

bool Goal::HasTarget() const {
    switch (Type) {
    case MissionGoalType::Upgrade:
        return Upgrade != nullptr;
    case MissionGoalType::Card:
        return Card != nullptr;
    default:
        return true;
    }
}

} // namespace AppData::Entities
