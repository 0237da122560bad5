#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace App {

class CollectUISceneObjectsSystem;
class ManageUI;
class TargetItemUI;

// Composes the UI scene when it loads: registers its heads-up buttons and panels with the stage.
class MainUIComponent final : public engine::core::Component {
public:
    void Init(CollectUISceneObjectsSystem& collect, std::vector<TargetItemUI*>& targetItems,
              std::vector<ManageUI*>& panels);
};

} // namespace App
