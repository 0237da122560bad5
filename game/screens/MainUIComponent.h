#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

#include <vector>

namespace App {

class CollectUISceneObjectsSystem;
class ManageUI;
class SpawnUISystem;
class TargetItemUI;

// Composes the UI scene when it loads: spawns the areas' upgrade panels, then registers the scene's
// heads-up buttons and panels with the stage.
class MainUIComponent final : public engine::core::Component {
public:
    using InitInject = engine::di::Inject<CollectUISceneObjectsSystem&, SpawnUISystem&, std::vector<TargetItemUI*>&,
                                          std::vector<ManageUI*>&>;
    void Init(CollectUISceneObjectsSystem& collect, SpawnUISystem& spawn, std::vector<TargetItemUI*>& targetItems,
              std::vector<ManageUI*>& panels);
};

} // namespace App
