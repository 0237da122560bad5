#pragma once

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
// A UI scene without pools or containers (a test's bare scene) gets no upgrade panels.
class SpawnUISystem {
public:
    using Inject = engine::di::Inject<UIState&, const SceneUIContainerSettings*, Blueprint::Stage1::IStageBP&,
                                      UpgradeItemDetailUI::Pool*>;
    SpawnUISystem(UIState& uiState, const SceneUIContainerSettings* containers, Blueprint::Stage1::IStageBP& stage,
                  UpgradeItemDetailUI::Pool* upgradePanels);

    void Execute();

private:
    UIState& _uiState;
    const SceneUIContainerSettings* _containers;
    Blueprint::Stage1::IStageBP& _stage;
    UpgradeItemDetailUI::Pool* _upgradePanels;
};

} // namespace App
