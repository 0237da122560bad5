/*
 * Runs frames one at a time through RunFrame; the other Run methods differ only in when they stop
 * calling it. A frame that returns false has advanced neither the clock nor the stages, so it is
 * left out of their counts.
 */
#include "engine/app/FrameLoop.h"

#include "engine/app/IDriver.h"
#include "engine/app/QuitSignals.h"

#include <stdexcept>

namespace engine::app {

namespace {

// Clock readings are sums of frame times; this keeps 60 frames of 1/60 s from counting as short of 1 s.
constexpr double SecondsTolerance = 1e-6;

} // namespace

FrameLoop::FrameLoop(IDriver& driver, float stepLength)
    : _driver(driver)
    , _clock(driver.Now())
    , _fixedSteps(stepLength) {}

CallbackHandle FrameLoop::Add(FramePhase phase, Stage stage) {
    return _phases[static_cast<std::size_t>(phase)].Add(std::move(stage));
}

bool FrameLoop::Remove(CallbackHandle handle) {
    // The handle's tag is the index of its phase list; the range check keeps an unknown tag from
    // reading past the array.
    const std::size_t phase = handle.Tag();
    return phase < FramePhaseCount && _phases[phase].Remove(handle);
}

bool FrameLoop::RunFrame() {
    if (_inFrame) {
        throw std::logic_error("a frame was run from inside a frame");
    }
    if (QuitSignals::Received() != 0) {
        _events.RequestQuit();
    }
    if (_events.QuitRequested()) {
        return false;
    }
    _events.BeginFrame();
    _driver.PollEvents(_events);
    if (_events.QuitRequested()) {
        return false;
    }
    // Read after the poll because a driver may move its time there, as HeadlessDriver does.
    _clock.Advance(_driver.Now());

    struct FrameScope {
        FrameLoop& Loop;
        explicit FrameScope(FrameLoop& loop)
            : Loop(loop) {
            Loop._inFrame = true;
            // Every list defers, not just the running one, so a stage added to a later phase also
            // waits for the next frame. The destructor undoes this even when a stage throws, so
            // the loop can run again.
            for (auto& list : Loop._phases) {
                list.BeginDefer();
            }
        }
        ~FrameScope() {
            for (auto& list : Loop._phases) {
                list.EndDefer();
            }
            Loop._inFrame = false;
        }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
    } scope(*this);

    for (std::size_t phase = 0; phase < FramePhaseCount; ++phase) {
        if (phase == static_cast<std::size_t>(FramePhase::FixedSteps)) {
            // Takes scaled time, so a time scale of 0 adds no steps. At the default length a 1/60
            // s frame holds one and a half steps, so frames run one or two.
            _fixedSteps.Advance(_clock.DeltaTime());
        }
        _phases[phase].Invoke();
    }
    _driver.Present(_clock);
    return true;
}

std::uint64_t FrameLoop::RunFrames(std::uint64_t count) {
    std::uint64_t run = 0;
    while (run < count && RunFrame()) {
        ++run;
    }
    return run;
}

std::uint64_t FrameLoop::RunSeconds(double seconds) {
    // Counts unclamped time from the clock's last reading, so a 10 s stall uses up 10 s here. Zero
    // or negative seconds run no frame.
    const double end = _clock.RealTimeSinceStartup() + seconds - SecondsTolerance;
    std::uint64_t run = 0;
    while (_clock.RealTimeSinceStartup() < end && RunFrame()) {
        ++run;
    }
    return run;
}

std::uint64_t FrameLoop::RunUntilQuit() {
    std::uint64_t run = 0;
    while (RunFrame()) {
        ++run;
    }
    return run;
}

} // namespace engine::app
