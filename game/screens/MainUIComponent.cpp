#include "game/screens/MainUIComponent.h"

#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/screens/ITutorialOverlay.h"
#include "game/screens/SpawnUISystem.h"

namespace App {

void MainUIComponent::Init(CollectUISceneObjectsSystem& collect, SpawnUISystem& spawn,
                           std::vector<TargetItemUI*>& targetItems, std::vector<ManageUI*>& panels,
                           Tutorial::TutorialState* tutorialState, ITutorialOverlay* tutorialOverlay) {
    spawn.Execute();
    collect.AddTargetItems(targetItems);
    collect.AddManageUIItems(panels);
    if (tutorialState == nullptr || tutorialOverlay == nullptr) {
        return;
    }
    _tutorial = tutorialOverlay;
    _tutorialEnabled = tutorialState->TutorialEnabled.Subscribe([this](bool enabled) {
        if (enabled && !_tutorialShown) {
            // An overlay that cannot start switches the tutorial off from inside Spawn; nothing is
            // held yet, so that change finds nothing to return.
            _tutorialShown = _tutorial->Spawn();
        } else if (!enabled && _tutorialShown) {
            _tutorialShown = false;
            _tutorial->Despawn();
        }
    });
}

void MainUIComponent::OnDestroy() {
    _tutorialEnabled.Dispose();
}

} // namespace App
