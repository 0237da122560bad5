/*
 * Drives the world from the fixed-step clock. The constructor refreshes the upgrades, then
 * registers Step for the main-loop phase; the destructor unregisters it. Each step ticks the
 * junkyard, the traffic and the tweens in turn.
 */
#include "game/world/managers/GameManager.h"

#include "game/frame/SettingsState.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/managers/TrafficManager.h"

#include "engine/app/FixedStepClock.h"
#include "engine/tween/TweenManager.h"

namespace App {

GameManager::GameManager(SettingsState& /*settingsState*/, Managers::JunkyardManager& junkyardManager,
                         Upgrades::UpgradeState& upgradeState, Managers::TrafficManager& trafficManager,
                         engine::tween::TweenManager& tweens, engine::app::FixedStepClock& fixedSteps)
    : _junkyardManager(junkyardManager)
    , _trafficManager(trafficManager)
    , _tweens(tweens)
    , _fixedSteps(fixedSteps) {
    // Every upgrade exists by now, so each requirement check sees its parents' loaded levels.
    for (const auto& upgrade : upgradeState.Upgrades()) {
        upgrade->Update();
    }
    _stepHandle = _fixedSteps.Register(engine::app::StepPhase::MainLoop,
                                       [this](const engine::app::FixedStep&) { Step(); });
}

GameManager::~GameManager() {
    // The registered callback holds this, so it has to be gone before the object is.
    _fixedSteps.Unregister(_stepHandle);
}

void GameManager::Step() {
    ++_stepCount;
    // The order is fixed: tweens advance last, after both managers have acted in the same step.
    _junkyardManager.Tick();
    _trafficManager.Tick();
    _tweens.ManualUpdate();
}

} // namespace App
