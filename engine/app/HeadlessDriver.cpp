/*
 * Stands in for a platform with a virtual clock and queued events, never waiting on real time. A
 * poll moves the clock first, then delivers the events, then runs the input hooks, so both already
 * see the new time through Now.
 */
#include "engine/app/HeadlessDriver.h"

#include "engine/app/AppEvents.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::app {

namespace {

double CheckedFrameTime(double seconds, bool allowZero) {
    if (!std::isfinite(seconds) || seconds < 0.0 || (seconds == 0.0 && !allowZero)) {
        throw std::invalid_argument("invalid frame time " + std::to_string(seconds));
    }
    return seconds;
}

} // namespace

HeadlessDriver::HeadlessDriver(double frameTime)
    : _frameTime(CheckedFrameTime(frameTime, false)) {}

void HeadlessDriver::SetFrameTime(double seconds) {
    _frameTime = CheckedFrameTime(seconds, false);
}

void HeadlessDriver::QueueFrameTimes(std::span<const double> seconds) {
    // Checks the whole batch before inserting, so one bad value leaves the queue unchanged.
    for (double time : seconds) {
        CheckedFrameTime(time, true);
    }
    _frameTimes.insert(_frameTimes.end(), seconds.begin(), seconds.end());
}

void HeadlessDriver::PollEvents(AppEvents& events) {
    if (_nextFrameTime < _frameTimes.size()) {
        _now += _frameTimes[_nextFrameTime++];
        // With 0.5 and 0 queued, two polls add those values, the second empties the queue, and the
        // third adds _frameTime again.
        if (_nextFrameTime == _frameTimes.size()) {
            _frameTimes.clear();
            _nextFrameTime = 0;
        }
    } else {
        _now += _frameTime;
    }
    // Index-based: a hook may queue further events, which then wait for the next poll.
    const std::size_t count = _events.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a hook that queues an event may reallocate the vector and leave a
        // reference dangling.
        const Event event = _events[i];
        switch (event.Kind) {
        case EventKind::BackKey:
            events.NotifyBackKey();
            break;
        case EventKind::Pause:
            events.NotifyPause(event.Paused);
            break;
        case EventKind::Quit:
            events.RequestQuit();
            break;
        }
    }
    _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(count));
    _inputHooks.Invoke();
}

} // namespace engine::app
