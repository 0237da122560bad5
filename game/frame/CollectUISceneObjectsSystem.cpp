/*
 * Fills the UI state's button table and panel list, checking before each insert so that passing
 * the same scene objects again adds nothing.
 */
#include "game/frame/CollectUISceneObjectsSystem.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"

#include <algorithm>

namespace App {

void CollectUISceneObjectsSystem::AddTargetItems(const std::vector<TargetItemUI*>& items) {
    for (TargetItemUI* item : items) {
        if (!_uiState.TargetItems.ContainsKey(item->Type)) {
            _uiState.TargetItems.Add(item->Type, item);
        }
    }
}

void CollectUISceneObjectsSystem::AddManageUIItems(const std::vector<ManageUI*>& panels) {
    for (ManageUI* panel : panels) {
        // Compared by address, so two different panels of the same type are both kept.
        if (std::find(_uiState.ManageUI.begin(), _uiState.ManageUI.end(), panel) == _uiState.ManageUI.end()) {
            _uiState.ManageUI.push_back(panel);
        }
    }
}

} // namespace App
