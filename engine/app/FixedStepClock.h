#pragma once

#include "engine/app/CallbackList.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::app {

// The three kinds of per-step work, run in this order within every step.
enum class StepPhase : std::uint8_t {
    MainLoop, // the stage's main loop: junkyard manager, traffic manager, manual tween step
    Loops,    // per-step loops
    Timers,   // tick timers
};

struct FixedStep {
    std::uint64_t Index; // 0 for the first step ever run by this clock
    float Length;        // the step length the step was run with
};

// The one fixed-step clock of the simulation. A single accumulator takes the scaled frame time and runs
// whole steps of StepLength; every registrant of every phase sees exactly the same steps, so the main
// loop, the loops and the timers cannot drift apart. Timers should count steps (Index, TotalSteps), not
// add up float seconds.
//
// The accumulator is a double fed with the single-precision frame times: it gives the step counts of a
// single-precision accumulator for ordinary frame times, without its rounding over long sessions.
//
// Registrations made during a step start with the next step (even in a later phase of the same step);
// a registration removed during a step is not called again, not even later in that step.
class FixedStepClock {
public:
    using Action = std::function<void(const FixedStep&)>;

    // The single-precision value nearest to 1/90 s.
    static constexpr float DefaultStepLength = 1.0f / 90.0f;

    explicit FixedStepClock(float stepLength = DefaultStepLength);
    FixedStepClock(const FixedStepClock&) = delete;
    FixedStepClock& operator=(const FixedStepClock&) = delete;

    float StepLength() const { return _stepLength; }
    // Takes effect from the next step; must be finite and positive (std::invalid_argument).
    void SetStepLength(float seconds);

    CallbackHandle Register(StepPhase phase, Action action);
    // False when the handle is unknown or already removed.
    bool Unregister(CallbackHandle handle);
    // Keeps a registration in its place but skips it while suspended; false when the handle is unknown.
    bool SetSuspended(CallbackHandle handle, bool suspended);
    void Reserve(StepPhase phase, std::size_t count) { List(phase).Reserve(count); }
    std::size_t Count(StepPhase phase) const { return List(phase).Count(); }

    // Adds a frame's scaled time and runs the whole steps it completes; returns how many ran.
    // Not re-entrant: advancing from inside a step throws std::logic_error.
    std::uint32_t Advance(float scaledFrameTime);

    std::uint32_t StepsThisFrame() const { return _stepsThisFrame; }
    std::uint64_t TotalSteps() const { return _totalSteps; }
    // Frame time not yet turned into steps.
    double Accumulator() const { return _accumulator; }
    bool InStep() const { return _inStep; }

private:
    using PhaseList = CallbackList<const FixedStep&>;
    static constexpr std::size_t PhaseCount = 3;

    PhaseList& List(StepPhase phase) { return _phases[static_cast<std::size_t>(phase)]; }
    const PhaseList& List(StepPhase phase) const { return _phases[static_cast<std::size_t>(phase)]; }
    void RunStep();

    PhaseList _phases[PhaseCount]{PhaseList{0}, PhaseList{1}, PhaseList{2}};
    double _accumulator = 0.0;
    std::uint64_t _totalSteps = 0;
    std::uint32_t _stepsThisFrame = 0;
    float _stepLength;
    bool _inStep = false;
    bool _advancing = false;
};

} // namespace engine::app
