#pragma once

#include "game/screens/stages/StageSelectionUI.h"
#include "game/screens/parts/PartsShopUI.h"
#include "game/screens/tools/ToolRentalUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"

#include "engine/di/Inject.h"

namespace Blueprint::Stage1 {
class IStageBP;
}

namespace App {

struct SceneUIContainerSettings;
class UIState;

// Fills the UI scene when it starts: one upgrade panel for each of the service area, yard, parking,
// checkout, marketplace, barn find and advertising, each in its area's container and stretched over it.
// Then the standing panels, each from its pool (tool rental, parts department, stage selection),
// registered with the stage and hidden. A UI scene without pools or containers (a test's bare scene)
// gets no upgrade panels, and one without a standing panel's pool goes without that panel.
class SpawnUISystem {
public:
    using Inject = engine::di::Inject<UIState&, const SceneUIContainerSettings*, Blueprint::Stage1::IStageBP&,
                                      UpgradeItemDetailUI::Pool*, ToolRentalUI::Pool*, PartsShopUI::Pool*,
                                      StageSelectionUI::Pool*>;
    SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers, Blueprint::Stage1::IStageBP& stage,
                  UpgradeItemDetailUI::Pool* upgradePanels, ToolRentalUI::Pool* toolRentalPanels = nullptr,
                  PartsShopUI::Pool* partsShopPanels = nullptr, StageSelectionUI::Pool* stageSelection = nullptr);

    void Execute();

private:
    void SpawnUpgradePanels();

    UIState& _uiState;
    const SceneUIContainerSettings* _containers;
    Blueprint::Stage1::IStageBP& _stage;
    UpgradeItemDetailUI::Pool* _upgradePanels;
    ToolRentalUI::Pool* _toolRentalPanels;
    PartsShopUI::Pool* _partsShopPanels;
    StageSelectionUI::Pool* _stageSelection;
};

} // namespace App
