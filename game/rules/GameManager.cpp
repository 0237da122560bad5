/*
 * Refreshes the upgrades once at construction, then advances the tweens on each main-loop step of
 * the fixed-step clock.
 */
#include "game/rules/GameManager.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/SettingsState.h"
#include "game/rules/upgrades/UpgradeState.h"

#include "engine/app/FixedStepClock.h"
#include "engine/tween/TweenManager.h"

namespace App {

GameManager::GameManager(SettingsState& /*settingsState*/, Upgrades::UpgradeState& upgradeState,
                         engine::tween::TweenManager& tweens, engine::app::FixedStepClock& fixedSteps)
    : _tweens(tweens)
    , _fixedSteps(fixedSteps) {
    // Every upgrade exists by now, so each requirement check sees its parents' loaded levels.
    for (const auto& upgrade : upgradeState.Upgrades()) {
        upgrade->Update();
    }
    _stepHandle = _fixedSteps.Register(engine::app::StepPhase::MainLoop,
                                       [this](const engine::app::FixedStep&) { Step(); });
}

GameManager::~GameManager() {
    // The registered callback holds this object's address, so it must be gone before the object
    // is.
    _fixedSteps.Unregister(_stepHandle);
}

void GameManager::Step() {
    // Counted before the tweens run, so during the first update the count has already gone up by
    // one.
    ++_stepCount;
    _tweens.ManualUpdate();
}

} // namespace App
