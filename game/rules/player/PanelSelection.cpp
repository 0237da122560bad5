#include "game/rules/player/PanelSelection.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"

namespace App::Player {

void ShowOnlyPanel(UIState& uiState, GameUserInterfaceType type) {
    // Index loops: a panel's observers may run while it opens or closes.
    for (std::size_t i = 0; i < uiState.ManageUI.size(); ++i) {
        ManageUI* panel = uiState.ManageUI[i];
        if (panel->Type != type) {
            panel->Show(false);
        }
    }
    for (std::size_t i = 0; i < uiState.ManageUI.size(); ++i) {
        ManageUI* panel = uiState.ManageUI[i];
        if (panel->Type == type) {
            panel->Show(true);
        }
    }
}

} // namespace App::Player
