#include "game/screens/SpawnUISystem.h"

#include "game/frame/UIState.h"
#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/screens/SceneUIContainerSettings.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace App {

SpawnUISystem::SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers,
                             Blueprint::Stage1::IStageBP& stage, UpgradeItemDetailUI::Pool* upgradePanels,
                             ToolRentalUI::Pool* toolRentalPanels)
    : _uiState(uiState)
    , _containers(containers)
    , _stage(stage)
    , _upgradePanels(upgradePanels)
    , _toolRentalPanels(toolRentalPanels) {}

void SpawnUISystem::Execute() {
    SpawnUpgradePanels();
    SpawnStandingPanel<ToolRentalUI>(_toolRentalPanels);
}

template <class TPanel>
void SpawnUISystem::SpawnStandingPanel(typename TPanel::Pool* pool) {
    if (pool == nullptr) {
        return;
    }
    TPanel& panel = pool->Spawn();
    _uiState.ManageUI.push_back(&panel);
    panel.Show(false);
}

void SpawnUISystem::SpawnUpgradePanels() {
    if (_containers == nullptr || _upgradePanels == nullptr) {
        return;
    }
    const auto& junkyard = _stage.JunkyardBP();
    const auto spawnInto = [this](const auto& area, engine::core::RectTransform* container) {
        if (area == nullptr) {
            return;
        }
        UpgradeItemDetailUI& panel = _upgradePanels->Spawn(area->AllUpgrades);
        if (container == nullptr) {
            return;
        }
        panel.PlaceIn(*container);
    };
    spawnInto(junkyard.ServiceAreaUpgradeBP(), _containers->ServiceAreaUpgradesContainer);
    spawnInto(junkyard.YardUpgradeBP(), _containers->YardUpgradesContainer);
    spawnInto(junkyard.ParkingUpgradeBP(), _containers->ParkingUpgradesContainer);
    spawnInto(junkyard.CheckoutUpgradeBP(), _containers->CheckoutUpgradesContainer);
    spawnInto(junkyard.MarketplaceUpgradeBP(), _containers->MarketplaceUpgradesContainer);
    spawnInto(junkyard.BarnFindUpgradeBP(), _containers->BarnFindUpgradesContainer);
    spawnInto(junkyard.AdvertisingUpgradeBP(), _containers->AdvertisingUpgradesContainer);
}

} // namespace App
