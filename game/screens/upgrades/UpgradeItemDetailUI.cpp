#include "game/screens/upgrades/UpgradeItemDetailUI.h"

#include "engine/core/SceneObject.h"

namespace App {

void UpgradeItemDetailUI::Spawn(const AppData::UpgradeList& upgrades) {
    _upgradeGroup = upgrades;
    Object().SetActive(true);
}

void UpgradeItemDetailUI::Despawn() {
    Object().SetActive(false);
}

} // namespace App
