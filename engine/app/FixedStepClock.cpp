#include "engine/app/FixedStepClock.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::app {

namespace {

void CheckStepLength(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        throw std::invalid_argument("step length must be finite and positive, got " +
                                    std::to_string(seconds));
    }
}

// Resets a flag however the scope is left, so a throwing step leaves the clock usable.
struct FlagScope {
    explicit FlagScope(bool& flag)
        : Flag(flag) {
        Flag = true;
    }
    ~FlagScope() { Flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& Flag;
};

} // namespace

FixedStepClock::FixedStepClock(float stepLength)
    : _stepLength(stepLength) {
    CheckStepLength(stepLength);
}

void FixedStepClock::SetStepLength(float seconds) {
    CheckStepLength(seconds);
    _stepLength = seconds;
}

CallbackHandle FixedStepClock::Register(StepPhase phase, Action action) {
    return List(phase).Add(std::move(action));
}

bool FixedStepClock::Unregister(CallbackHandle handle) {
    const std::size_t phase = handle.Tag();
    return phase < PhaseCount && _phases[phase].Remove(handle);
}

bool FixedStepClock::SetSuspended(CallbackHandle handle, bool suspended) {
    const std::size_t phase = handle.Tag();
    return phase < PhaseCount && _phases[phase].SetSuspended(handle, suspended);
}

std::uint32_t FixedStepClock::Advance(float scaledFrameTime) {
    if (_advancing) {
        throw std::logic_error("the fixed-step clock was advanced from inside a step");
    }
    FlagScope advancing(_advancing);
    _stepsThisFrame = 0;
    if (std::isfinite(scaledFrameTime) && scaledFrameTime > 0.0f) {
        _accumulator += scaledFrameTime;
    }
    // The length is read on every pass: a step may change it for the steps that follow.
    while (_accumulator >= static_cast<double>(_stepLength)) {
        // Consumed before it runs, so a throwing step is not run again by the next frame.
        _accumulator -= _stepLength;
        ++_stepsThisFrame;
        RunStep();
    }
    return _stepsThisFrame;
}

void FixedStepClock::RunStep() {
    const FixedStep step{_totalSteps, _stepLength};
    for (auto& list : _phases) {
        list.BeginDefer();
    }
    struct Release {
        PhaseList* Lists;
        ~Release() {
            for (std::size_t i = 0; i < PhaseCount; ++i) {
                Lists[i].EndDefer();
            }
        }
    } release{_phases};
    FlagScope inStep(_inStep);
    ++_totalSteps;
    for (auto& list : _phases) {
        list.Invoke(step);
    }
}

} // namespace engine::app
