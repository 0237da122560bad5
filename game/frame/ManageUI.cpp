#include "game/frame/ManageUI.h"

#include "engine/core/SceneObject.h"
#include "game/frame/UIState.h"

namespace App {

bool ManageUI::IsShown() const { return Object().ActiveSelf(); }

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
