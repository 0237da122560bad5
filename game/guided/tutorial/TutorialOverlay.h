#pragma once

#include "game/guided/tutorial/UI_Tutorial_Panel.h"
#include "game/screens/ITutorialOverlay.h"

#include "engine/di/Inject.h"

namespace App {

// Puts the tutorial's overlay on screen from its pool, once the UI scene is known to hold everything
// the steps point at; a scene that lacks something gets no overlay and the tutorial is switched off,
// so the player is never left with hidden buttons and filtered taps.
class TutorialOverlay final : public ITutorialOverlay {
public:
    using Inject = engine::di::Inject<UI_Tutorial_Panel::Pool*, Tutorial::TutorialState&, UIState&,
                                      const AppData::TutorialSO*>;
    TutorialOverlay(UI_Tutorial_Panel::Pool* pool, Tutorial::TutorialState& tutorialState, UIState& uiState,
                    const AppData::TutorialSO* tutorial);

    bool Spawn() override;
    void Despawn() override;

    // The overlay on screen, or null.
    UI_Tutorial_Panel* Panel() const { return _panel; }

private:
    UI_Tutorial_Panel::Pool* _pool;
    Tutorial::TutorialState& _tutorialState;
    UIState& _uiState;
    const AppData::TutorialSO* _tutorial;
    UI_Tutorial_Panel* _panel = nullptr;
};

} // namespace App
