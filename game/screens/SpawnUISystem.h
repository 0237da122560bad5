#pragma once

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
// checkout, marketplace, barn find and advertising, each in its area's container and stretched over it;
// then the standing panels (the tool rental's), each registered among the panels and hidden.
// A UI scene without pools or containers (a test's bare scene) gets no upgrade panels, and a standing
// panel without its pool is left out.
class SpawnUISystem {
public:
    using Inject = engine::di::Inject<UIState&, const SceneUIContainerSettings*, Blueprint::Stage1::IStageBP&,
                                      UpgradeItemDetailUI::Pool*, ToolRentalUI::Pool*>;
    SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers,
                  Blueprint::Stage1::IStageBP& stage, UpgradeItemDetailUI::Pool* upgradePanels,
                  ToolRentalUI::Pool* toolRentalPanels = nullptr);

    void Execute();

private:
    void SpawnUpgradePanels();
    // Made from its pool, registered among the panels and hidden.
    template <class TPanel>
    void SpawnStandingPanel(typename TPanel::Pool* pool);

    UIState& _uiState;
    const SceneUIContainerSettings* _containers;
    Blueprint::Stage1::IStageBP& _stage;
    UpgradeItemDetailUI::Pool* _upgradePanels;
    ToolRentalUI::Pool* _toolRentalPanels;
};

} // namespace App
