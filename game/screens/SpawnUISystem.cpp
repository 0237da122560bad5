/*
 * Populates the UI scene from panel pools in one pass started by Execute. The upgrade panels come
 * first, each built from an area's upgrade list and placed in that area's container. The standing
 * panels follow; they are added to the UI state's panel list and hidden, which the upgrade panels
 * are not here. Missing pools, containers or areas are skipped one by one, so a partly authored
 * scene still gets the rest.
 */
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
#include "game/frame/UIState.h"
#include "game/screens/SceneUIContainerSettings.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace App {

SpawnUISystem::SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers,
                             Blueprint::Stage1::IStageBP& stage, UpgradeItemDetailUI::Pool* upgradePanels,
                             ToolRentalUI::Pool* toolRentalPanels, PartsShopUI::Pool* partsShopPanels,
                             StageSelectionUI::Pool* stageSelection)
    : _uiState(uiState)
    , _containers(containers)
    , _stage(stage)
    , _upgradePanels(upgradePanels)
    , _toolRentalPanels(toolRentalPanels)
    , _partsShopPanels(partsShopPanels)
    , _stageSelection(stageSelection) {}

namespace {

// One standing panel from its pool, registered with the stage and hidden; none without the pool.
template <class TPool>
void SpawnStandingPanel(UIState& uiState, TPool* pool) {
    if (pool == nullptr) {
        return;
    }
    // Each pool's panel is handled as a ManageUI, which lets one template serve the three panel
    // types.
    ManageUI& panel = pool->Spawn();
    // Compared by address: if the pool hands out a panel that is already listed, a second Execute
    // does not list it twice.
    if (std::find(uiState.ManageUI.begin(), uiState.ManageUI.end(), &panel) == uiState.ManageUI.end()) {
        uiState.ManageUI.push_back(&panel);
    }
    // Hidden after registration, through Show rather than on the object directly, so the panel's
    // own shown state follows.
    panel.Show(false);
}

} // namespace

void SpawnUISystem::Execute() {
    SpawnUpgradePanels();
    // The standing panels, in this order: tool rental, parts department, stage selection.
    SpawnStandingPanel(_uiState, _toolRentalPanels);
    SpawnStandingPanel(_uiState, _partsShopPanels);
    SpawnStandingPanel(_uiState, _stageSelection);
}

void SpawnUISystem::SpawnUpgradePanels() {
    // Either one missing rules out all upgrade panels, but Execute still goes on to the standing
    // panels.
    if (_containers == nullptr || _upgradePanels == nullptr) {
        return;
    }
    const auto& junkyard = _stage.JunkyardBP();
    // The area parameter is generic, so each blueprint type fits as long as it can be compared
    // with null and has AllUpgrades.
    const auto spawnInto = [this](const auto& area, engine::core::RectTransform* container) {
        // A panel with nowhere to go would stand loose on the canvas.
        if (area == nullptr || container == nullptr) {
            return;
        }
        UpgradeItemDetailUI& panel = _upgradePanels->Spawn(area->AllUpgrades);
        panel.PlaceIn(*container);
    };
    // Each area must be paired with its own container; a swapped pair would still compile, because
    // the containers share one type. If only the yard's container is absent, the other six calls
    // still run.
    spawnInto(junkyard.ServiceAreaUpgradeBP(), _containers->ServiceAreaUpgradesContainer);
    spawnInto(junkyard.YardUpgradeBP(), _containers->YardUpgradesContainer);
    spawnInto(junkyard.ParkingUpgradeBP(), _containers->ParkingUpgradesContainer);
    spawnInto(junkyard.CheckoutUpgradeBP(), _containers->CheckoutUpgradesContainer);
    spawnInto(junkyard.MarketplaceUpgradeBP(), _containers->MarketplaceUpgradesContainer);
    spawnInto(junkyard.BarnFindUpgradeBP(), _containers->BarnFindUpgradesContainer);
    spawnInto(junkyard.AdvertisingUpgradeBP(), _containers->AdvertisingUpgradesContainer);
}

} // namespace App
