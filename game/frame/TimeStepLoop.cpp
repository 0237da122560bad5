/*
 * Passes the current simulated step length to an action on the clock's Loops phase. Spawn starts
 * the stepping and Despawn ends it and drops the action. Step does nothing while the object is
 * inactive or no action is set.
 */
#include "game/frame/TimeStepLoop.h"

#include "game/frame/SettingsState.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"

namespace App {

void TimeStepLoop::Init(SettingsState& settings, engine::app::FixedStepClock& fixedSteps) {
    _fixedSteps = &fixedSteps;
    _timeStepSubscription = settings.TimeStep.Subscribe([this](float step) { _timeStep = step; });
}

TimeStepLoop::~TimeStepLoop() {
    StopStepping();
}

void TimeStepLoop::Spawn(std::string name) {
    ++_generation;
    _name = std::move(name);
    Object().SetName(_name);
    Object().SetActive(true);
    // Keeps a repeated Spawn from registering Step twice, which would run the action twice per
    // step.
    if (!_stepHandle.Valid()) {
        _stepHandle = _fixedSteps->Register(engine::app::StepPhase::Loops,
                                            [this](const engine::app::FixedStep&) { Step(); });
    }
}

void TimeStepLoop::Despawn() {
    ++_generation;
    StopStepping();
    _action = nullptr;
    Object().SetActive(false);
}

TimeStepLoop& TimeStepLoop::SetOnTimer(std::function<void(float)> action) {
    _action = std::move(action);
    return *this;
}

void TimeStepLoop::StopStepping() {
    if (_stepHandle.Valid() && _fixedSteps != nullptr) {
        _fixedSteps->Unregister(_stepHandle);
    }
    _stepHandle = {};
}

void TimeStepLoop::Step() {
    if (!Object().ActiveInHierarchy() || !_action) {
        return;
    }
    // Moved out while it runs, so an action that replaces or clears its loop's action runs to its end.
    std::function<void(float)> running = std::move(_action);
    _action = nullptr;
    const std::uint64_t generation = _generation;
    running(_timeStep);
    // The old action goes back only if the loop was neither despawned nor respawned and no new
    // action was set during the call; otherwise it would overwrite the newer state.
    if (generation == _generation && !_action) {
        _action = std::move(running);
    }
}

} // namespace App
