#pragma once

#include "game/screens/stages/StageSelectionUI.h"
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
// then the standing panels (the stage selection), each registered among the stage's panels and hidden.
// A UI scene without pools (a test's bare scene) gets none of them, and an area without a container no
// upgrade panel.
class SpawnUISystem {
public:
    using Inject = engine::di::Inject<UIState&, const SceneUIContainerSettings*, Blueprint::Stage1::IStageBP&,
                                      UpgradeItemDetailUI::Pool*, StageSelectionUI::Pool*>;
    SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers, Blueprint::Stage1::IStageBP& stage,
                  UpgradeItemDetailUI::Pool* upgradePanels, StageSelectionUI::Pool* stageSelection);

    void Execute();

private:
    void SpawnUpgradePanels();
    // Takes the pool's panel, registers it with the stage and hides it; nothing without a pool.
    template <class TPool>
    void SpawnStandingPanel(TPool* pool);

    UIState& _uiState;
    const SceneUIContainerSettings* _containers;
    Blueprint::Stage1::IStageBP& _stage;
    UpgradeItemDetailUI::Pool* _upgradePanels;
    StageSelectionUI::Pool* _stageSelection;
};

} // namespace App
