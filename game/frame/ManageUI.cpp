#include "game/frame/ManageUI.h"

#include "game/frame/UIState.h"

#include "engine/core/SceneObject.h"

namespace App {

bool ManageUI::IsShown() const {
    return Object().ActiveSelf();
}

void ManageUI::Show(bool show) {
    if (show == IsShown()) {
        return;
    }
    Object().SetActive(show);
    if (_uiState != nullptr) {
        _uiState->CurrentManageUI.Set(show ? Type : GameUserInterfaceType::None);
    }
}

} // namespace App
