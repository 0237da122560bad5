/*
 * Turns successive driver clock readings into clamped frame deltas and their running sums. After a
 * 10 s stall at time scale 0.5, unscaled time grows by 0.25 and scaled time by 0.125, and the rest
 * of the stall is dropped.
 */
#include "engine/app/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::app {

void FrameClock::Advance(double now) {
    double raw = now - _lastNow;
    // A clock that stepped backwards or broke gives an empty frame rather than negative time.
    if (!std::isfinite(raw) || raw < 0.0) {
        raw = 0.0;
    }
    // Keeps the highest finite reading: after 5.0 and then 4.0, a reading of 5.1 gives a frame of
    // 0.1, not 1.1.
    if (std::isfinite(now)) {
        _lastNow = std::max(_lastNow, now);
    }
    _unscaledDeltaTime = static_cast<float>(std::min(raw, MaxFrameSeconds));
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

void FrameClock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        throw std::invalid_argument("time scale must be finite and not negative, got " +
                                    std::to_string(scale));
    }
    _timeScale = scale;
}

} // namespace engine::app
