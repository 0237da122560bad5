/*
 * Answers time queries from local clocks: device UTC for the internet time, and real time since
 * startup for the running time.
 */
#include "game/frame/time/FakeTimeService.h"

#include "engine/app/FrameClock.h"
#include "engine/time/IClock.h"

namespace App {

FakeTimeService::FakeTimeService(engine::time::IClock& deviceClock, engine::app::FrameClock& frameClock)
    : _deviceClock(deviceClock)
    , _frameClock(frameClock) {}

engine::async::Task<engine::time::DateTime>
FakeTimeService::GetInternetTime(engine::async::CancellationToken token) {
    // A cancelled caller gets an exception here instead of a time.
    token.ThrowIfCancellationRequested();
    co_return _deviceClock.UtcNow();
}

double FakeTimeService::MinutesSinceGameLaunch() const {
    return _frameClock.RealTimeSinceStartup() / 60.0;
}

double FakeTimeService::HoursSinceGameLaunch() const {
    // For example, 5400 seconds are 1.5 hours.
    return _frameClock.RealTimeSinceStartup() / 3600.0;
}

} // namespace App
