#pragma once

#include "engine/di/Inject.h"

namespace App::Save {
class SaveState;
}

namespace App {

class SettingsState;
class StageState;
class UIState;

// The stage's aggregate of its feature states; the feature states join it as they are built.
class GameState {
public:
    using Inject = engine::di::Inject<App::UIState&, App::SettingsState&, Save::SaveState&, App::StageState&>;
    GameState(App::UIState& uiState, App::SettingsState& settingsState, Save::SaveState& saveState,
              App::StageState& stageState)
        : UIState(uiState)
        , SaveState(saveState)
        , SettingsState(settingsState)
        , StageState(stageState) {}

    App::UIState& UIState;
    Save::SaveState& SaveState;
    App::SettingsState& SettingsState;
    App::StageState& StageState;
};

} // namespace App
