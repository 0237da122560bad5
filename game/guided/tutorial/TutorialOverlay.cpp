/*
 * Keeps at most one tutorial panel on screen, and spawns it only after gathering the names of
 * everything lacking, the pool included. Any gap is logged in a single line, turns the tutorial
 * off and makes Spawn return false.
 */
#include "game/guided/tutorial/TutorialOverlay.h"

#include "game/rules/tutorial/TutorialState.h"

#include "engine/io/Log.h"

namespace App {

TutorialOverlay::TutorialOverlay(UI_Tutorial_Panel::Pool* pool, Tutorial::TutorialState& tutorialState,
                                 UIState& uiState, const AppData::TutorialSO* tutorial)
    : _pool(pool)
    , _tutorialState(tutorialState)
    , _uiState(uiState)
    , _tutorial(tutorial) {}

bool TutorialOverlay::Spawn() {
    // A repeated call keeps the current panel and succeeds without checking the targets again.
    if (_panel != nullptr) {
        return true;
    }
    std::vector<std::string> missing = UI_Tutorial_Panel::MissingTargets(_uiState, _tutorial);
    if (_pool == nullptr) {
        missing.emplace_back("tutorial overlay pool");
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& name : missing) {
            list += (list.empty() ? "" : ", ") + name;
        }
        engine::io::Log::Error("Tutorial: switched off, the scene lacks " + list);
        _tutorialState.TutorialEnabled.Set(false);
        return false;
    }
    _panel = &_pool->Spawn();
    return true;
}

void TutorialOverlay::Despawn() {
    if (_panel == nullptr) {
        return;
    }
    UI_Tutorial_Panel* panel = _panel;
    // Cleared before the pool runs, so a nested Despawn returns at once.
    _panel = nullptr;
    _pool->Despawn(*panel);
}

} // namespace App
