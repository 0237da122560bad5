/*
 * Counts simulated time on the fixed-step clock and runs an action when the interval is full.
 * Spawn registers Step with the clock and Despawn unregisters it; a timer that does not loop
 * returns itself to the pool after firing. The generation number, raised by both, tells Step
 * whether its action changed the timer's life.
 */
#include "game/frame/TickTimer.h"

#include "game/frame/SettingsState.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"

namespace App {

void TickTimer::Init(SettingsState& settings, Pool& pool, engine::app::FixedStepClock& fixedSteps) {
    _pool = &pool;
    _fixedSteps = &fixedSteps;
    _timeStepSubscription = settings.TimeStep.Subscribe([this](float step) { _timeStep = step; });
}

TickTimer::~TickTimer() {
    StopStepping();
}

void TickTimer::Spawn(std::string name, float intervalSeconds) {
    ++_generation;
    _loop = false;
    _name = std::move(name);
    Object().SetName(_name);
    _executeCount = 0;
    _interval = intervalSeconds;
    _countedTime = 0.0;
    _timeRemaining = intervalSeconds;
    Object().SetActive(true);
    // A second Spawn without a Despawn keeps the existing registration, so a step is never counted
    // twice.
    if (!_stepHandle.Valid()) {
        _stepHandle = _fixedSteps->Register(engine::app::StepPhase::Timers,
                                            [this](const engine::app::FixedStep&) { Step(); });
    }
}

void TickTimer::Despawn() {
    ++_generation;
    StopStepping();
    // A timer handed to the next user must not fire the previous user's action.
    _action = nullptr;
    Object().SetActive(false);
}

TickTimer& TickTimer::SetOnTimer(std::function<void()> action) {
    _action = std::move(action);
    return *this;
}

TickTimer& TickTimer::SetLoop(bool loop) {
    _loop = loop;
    return *this;
}

TickTimer& TickTimer::SetIntervalSeconds(float seconds) {
    _interval = seconds;
    return *this;
}

void TickTimer::Reset() {
    _countedTime = 0.0;
}

void TickTimer::StopStepping() {
    if (_stepHandle.Valid() && _fixedSteps != nullptr) {
        _fixedSteps->Unregister(_stepHandle);
    }
    _stepHandle = {};
}

void TickTimer::Step() {
    // While the object or a parent is inactive no time is counted, so the interval pauses and
    // later resumes.
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    _countedTime += _timeStep;
    _timeRemaining = static_cast<float>(_interval - _countedTime);
    // With an interval of 1.0 and steps of 0.4 the count goes 0.4, 0.8, 1.2: the timer fires on
    // the third step.
    if (_countedTime < _interval) {
        return;
    }
    const std::uint64_t generation = _generation;
    if (_action) {
        // Moved out while it runs, so an action that replaces or clears its own timer's action
        // runs to its end.
        std::function<void()> running = std::move(_action);
        _action = nullptr;
        running();
        if (generation == _generation && !_action) {
            _action = std::move(running);
        }
    }
    if (generation != _generation) {
        return; // the action gave the timer back itself
    }
    // Raised after the action, which therefore reads 0 from ExecuteCount during the first firing.
    ++_executeCount;
    _countedTime = 0.0;
    // Read after the action, so an action can end its own repetition with SetLoop(false).
    if (!_loop) {
        _pool->Despawn(*this);
    }
}

} // namespace App
