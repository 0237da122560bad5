#pragma once

namespace engine::app {

class AppEvents;
class FrameClock;

// What the frame loop needs of a platform: its events, its clock and a place to show the frame. The
// application picks one driver at start (headless or windowed); nothing else knows which one it is.
// Touch and key input go to the input state the driver was built with; only application events
// (pause, quit, back key) pass through here.
class IDriver {
public:
    virtual ~IDriver() = default;

    // Gathers this frame's input and reports application events.
    virtual void PollEvents(AppEvents& events) = 0;
    // Seconds on the driver's monotonic clock.
    virtual double Now() const = 0;
    // Ends the frame: shows it, and may wait to honour the clock's target frame rate.
    virtual void Present(const FrameClock& clock) = 0;
};

} // namespace engine::app
