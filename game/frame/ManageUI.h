#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/core/Component.h"

namespace App {

class UIState;

// A full-screen panel of the UI scene. Showing or hiding acts only on a change and tells the
// stage which panel is open.
class ManageUI : public engine::core::Component {
public:
    void Init(UIState& uiState) { _uiState = &uiState; }

    GameUserInterfaceType Type = GameUserInterfaceType::None;

    // A panel is shown while its object is active.
    bool IsShown() const;
    void Show(bool show);

private:
    UIState* _uiState = nullptr;
};

// A heads-up button of the UI scene, known to the stage by its type.
class TargetItemUI : public engine::core::Component {
public:
    GameUserInterfaceType Type = GameUserInterfaceType::None;
};

} // namespace App
