#pragma once

#include "game/frame/GameUserInterfaceType.h"

namespace App {
class UIState;
}

namespace App::Player {

// Leaves only the management panel of `type` open (none when no panel has that type). The others
// close first, so the open panel is the one the UI state names last, whatever the list's order.
void ShowOnlyPanel(UIState& uiState, GameUserInterfaceType type);

} // namespace App::Player
