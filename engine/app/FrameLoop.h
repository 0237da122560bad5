#pragma once

#include "engine/app/AppEvents.h"
#include "engine/app/CallbackList.h"
#include "engine/app/FixedStepClock.h"
#include "engine/app/FrameClock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::app {

class IDriver;

// The stages of a frame, run in this order after the driver's poll and the clock's advance. The
// composition registers each module's work in its stage; the loop itself knows none of them.
enum class FramePhase : std::uint8_t {
    ComponentUpdate,    // per-frame updates of active scene components
    Tickables,          // per-frame tickables of the containers
    FixedSteps,         // the fixed-step clock runs this frame's steps, then this stage's callbacks
    AsyncContinuations, // coroutines whose delay or condition is due
    Tweens,             // the automatic tween channel
    Render,             // drawing (windowed only); the driver presents afterwards
};
inline constexpr std::size_t FramePhaseCount = 6;

// Runs frames: events from the driver → frame clock → the stages in FramePhase order → present.
// Stages added during a frame start with the next frame; a stage removed during a frame does not run
// again. The loop stops once a quit is requested (see AppEvents::RequestQuit); a quit reported by the
// driver's poll skips that frame's stages, since the quit hooks have already saved.
class FrameLoop {
public:
    using Stage = std::function<void()>;

    explicit FrameLoop(IDriver& driver, float stepLength = FixedStepClock::DefaultStepLength);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    CallbackHandle Add(FramePhase phase, Stage stage);
    // False when the handle is unknown or already removed.
    bool Remove(CallbackHandle handle);
    void Reserve(FramePhase phase, std::size_t count) {
        _phases[static_cast<std::size_t>(phase)].Reserve(count);
    }

    // Runs one frame; false (and nothing run) when a quit was requested before or during the poll.
    bool RunFrame();
    // Each returns the number of frames run and stops early once a quit is requested.
    std::uint64_t RunFrames(std::uint64_t count);
    // Runs frames until the driver's clock has advanced by `seconds` (simulated seconds when headless).
    std::uint64_t RunSeconds(double seconds);
    std::uint64_t RunUntilQuit();

    FrameClock& Clock() { return _clock; }
    const FrameClock& Clock() const { return _clock; }
    FixedStepClock& FixedSteps() { return _fixedSteps; }
    const FixedStepClock& FixedSteps() const { return _fixedSteps; }
    AppEvents& Events() { return _events; }
    const AppEvents& Events() const { return _events; }
    IDriver& Driver() { return _driver; }

private:
    using PhaseList = CallbackList<>;

    IDriver& _driver;
    FrameClock _clock;
    FixedStepClock _fixedSteps;
    AppEvents _events;
    std::array<PhaseList, FramePhaseCount> _phases{PhaseList{0}, PhaseList{1}, PhaseList{2},
                                                   PhaseList{3}, PhaseList{4}, PhaseList{5}};
    bool _inFrame = false;
};

} // namespace engine::app
