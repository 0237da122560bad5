#pragma once

#include "engine/app/CallbackList.h"
#include "engine/app/IDriver.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::app {

// A driver without a window: a virtual clock that advances by a fixed frame time at every poll, so a run
// with the same seed, content and save always gives the same state. Tests queue odd frame times (a
// stall) and application events (back key, pause, quit) for the next polls.
class HeadlessDriver final : public IDriver {
public:
    static constexpr double DefaultFrameTime = 1.0 / 60.0;

    explicit HeadlessDriver(double frameTime = DefaultFrameTime);

    double FrameTime() const { return _frameTime; }
    // Finite and positive, so that running for some seconds always ends (std::invalid_argument).
    void SetFrameTime(double seconds);
    // The next frames take these times (finite, 0 allowed), one each, then the fixed frame time again.
    void QueueFrameTimes(std::span<const double> seconds);

    // Reported at the next poll, in the order queued.
    void QueueBackKey() { _events.push_back({EventKind::BackKey, false}); }
    void QueuePause(bool paused) { _events.push_back({EventKind::Pause, paused}); }
    void QueueQuit() { _events.push_back({EventKind::Quit, false}); }

    // Run at every poll after the queued events, like a window's input: a scripted touch screen
    // advances here and the UI takes its pointer.
    CallbackHandle OnInput(std::function<void()> hook) { return _inputHooks.Add(std::move(hook)); }
    bool RemoveInputHook(CallbackHandle handle) { return _inputHooks.Remove(handle); }

    void PollEvents(AppEvents& events) override;
    double Now() const override { return _now; }
    void Present(const FrameClock&) override { ++_presentedFrames; }

    std::uint64_t PresentedFrames() const { return _presentedFrames; }

private:
    enum class EventKind { BackKey, Pause, Quit };
    struct Event {
        EventKind Kind;
        bool Paused;
    };

    double _frameTime;
    double _now = 0.0;
    std::vector<double> _frameTimes;
    std::size_t _nextFrameTime = 0;
    std::vector<Event> _events;
    std::uint64_t _presentedFrames = 0;
    CallbackList<> _inputHooks;
};

} // namespace engine::app
