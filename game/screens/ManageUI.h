#pragma once

#include "engine/core/Component.h"
#include "game/frame/GameUserInterfaceType.h"

namespace App {

class UIState;

// A full-screen panel of the UI scene. Showing or hiding acts only on a change and tells the
// stage which panel is open.
class ManageUI : public engine::core::Component {
public:
    void Init(UIState& uiState) { _uiState = &uiState; }

    GameUserInterfaceType Type = GameUserInterfaceType::None;

    bool IsShown() const { return _shown; }
    void Show(bool show);

protected:
    // Panels start hidden; a scene may author one shown.
    void Awake() override;

private:
    UIState* _uiState = nullptr;
    bool _shown = false;
};

// A heads-up button of the UI scene, known to the stage by its type.
class TargetItemUI : public engine::core::Component {
public:
    GameUserInterfaceType Type = GameUserInterfaceType::None;
};

} // namespace App
