/*
 * Locks the shop tab by the rental's level and embeds an upgrade panel taken from a pool. Init
 * must run before Spawn, which leaves the upgrade panel out while there is no config or no upgrade
 * list.
 */
#include "game/screens/tools/ToolRentalUI.h"

#include "game/model/assets/ToolRentalSO.h"
#include "game/model/configs/ToolRentalConfig.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"

namespace App {

void ToolRentalUI::Init(AppData::Configs::ToolRentalConfig& config,
                        UpgradeItemDetailUI::Pool& upgradeDetailPool) {
    _config = &config;
    _upgradeDetailPool = &upgradeDetailPool;
    _levelSubscription = config.ToolRentalLevel.Subscribe([this](std::int32_t level) {
        if (ShopTab != nullptr) {
            ShopTab->SetInteractable(level > 0);
        }
    });
}

void ToolRentalUI::Spawn() {
    // The panel is kept from the first successful call on, so a repeated Spawn does not take
    // another from the pool.
    if (_upgradePanel == nullptr && _config != nullptr && _config->Upgrades != nullptr) {
        _upgradePanel = &_upgradeDetailPool->Spawn(_config->Upgrades->AllUpgrades);
        if (UpgradeContainer != nullptr) {
            _upgradePanel->PlaceIn(*UpgradeContainer);
            _upgradePanel->GetTransform().SetAsFirstSibling();
        }
    }
    Object().SetActive(false);
}

} // namespace App
