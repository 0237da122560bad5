#pragma once

#include "engine/di/Inject.h"

#include <vector>

namespace App {

class ManageUI;
class TargetItemUI;
class UIState;

// Registers the UI scene's heads-up buttons and panels with the stage's UI state.
class CollectUISceneObjectsSystem {
public:
    using Inject = engine::di::Inject<UIState&>;
    explicit CollectUISceneObjectsSystem(UIState& uiState) : _uiState(uiState) {}

    // The first button of a type wins.
    void AddTargetItems(const std::vector<TargetItemUI*>& items);
    // Panels already registered are skipped.
    void AddManageUIItems(const std::vector<ManageUI*>& panels);

private:
    UIState& _uiState;
};

} // namespace App
