/*
 * Ties the department level to the queue tab and places the upgrade panel, taken from its pool,
 * inside the shop panel. Init must come before Spawn, which needs the blueprint and the pool that
 * Init stores.
 */
#include "game/screens/parts/PartsShopUI.h"

#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/PartsShopConfig.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"

namespace App {

void PartsShopUI::Init(AppData::Configs::PartsShopConfig& config, Blueprint::Stage1::IJunkyardBP& junkyard,
                       UpgradeItemDetailUI::Pool& upgradeDetailPool) {
    _junkyard = &junkyard;
    _upgradeDetailPool = &upgradeDetailPool;
    _level = config.PartsDepartmentLevel.Subscribe([this](std::int32_t level) {
        if (PartQueueTab != nullptr) {
            PartQueueTab->SetInteractable(level > 0);
        }
    });
}

void PartsShopUI::Spawn() {
    const auto& department = _junkyard != nullptr ? _junkyard->PartsDepartmentUpgradeBP() : nullptr;
    // The panel is kept after the first successful spawn, so a later Spawn adds no second one; if
    // the department was null, a later call tries again.
    if (_upgradePanel == nullptr && department != nullptr && _upgradeDetailPool != nullptr) {
        _upgradePanel = &_upgradeDetailPool->Spawn(department->AllUpgrades);
        if (UpgradeContainer != nullptr) {
            _upgradePanel->PlaceIn(*UpgradeContainer);
            _upgradePanel->GetTransform().SetAsFirstSibling();
        }
    }
    Object().SetActive(false);
}

void PartsShopUI::Despawn() {
    Object().SetActive(false);
}

} // namespace App
