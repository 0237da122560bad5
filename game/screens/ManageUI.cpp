/*
 * Keeps the object's active state, the shown flag and the stage's open panel in step.
 */
#include "game/screens/ManageUI.h"

#include "engine/core/SceneObject.h"
#include "game/frame/UIState.h"

namespace App {

// Without this, hiding a panel authored shown would count as no change.
void ManageUI::Awake() { _shown = Object().ActiveSelf(); }

void ManageUI::Show(bool show) {
    if (show == _shown) {
        return;
    }
    _shown = show;
    Object().SetActive(show);
    if (_uiState != nullptr) {
        _uiState->CurrentManageUI.Set(show ? Type : GameUserInterfaceType::None);
    }
}

} // namespace App
