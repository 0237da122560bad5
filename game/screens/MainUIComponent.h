#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <vector>

namespace App::Tutorial {
class TutorialState;
}

namespace App {

class CollectUISceneObjectsSystem;
class ITutorialOverlay;
class ManageUI;
class SpawnUISystem;
class TargetItemUI;

// Composes the UI scene when it loads: spawns the areas' upgrade panels, then registers the scene's
// heads-up buttons and panels with the stage, and keeps the tutorial's overlay on screen while the
// stage's tutorial runs.
class MainUIComponent final : public engine::core::Component {
public:
    using InitInject = engine::di::Inject<CollectUISceneObjectsSystem&, SpawnUISystem&, std::vector<TargetItemUI*>&,
                                          std::vector<ManageUI*>&, Tutorial::TutorialState*, ITutorialOverlay*>;
    void Init(CollectUISceneObjectsSystem& collect, SpawnUISystem& spawn, std::vector<TargetItemUI*>& targetItems,
              std::vector<ManageUI*>& panels, Tutorial::TutorialState* tutorialState = nullptr,
              ITutorialOverlay* tutorialOverlay = nullptr);

    bool HoldsTutorial() const { return _tutorialShown; }

protected:
    void OnDestroy() override;

private:
    ITutorialOverlay* _tutorial = nullptr;
    bool _tutorialShown = false;
    engine::rx::Subscription _tutorialEnabled;
};

} // namespace App
