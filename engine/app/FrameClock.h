#pragma once

#include <cstdint>

namespace engine::app {

// The per-frame clock every system reads. The raw frame time comes from the driver's time source and is
// clamped to MaxFrameSeconds before anything sees it, so a stall or a resume from the background cannot
// make the simulation catch up thousands of steps at once. Only the real time since start is unclamped.
class FrameClock {
public:
    static constexpr double MaxFrameSeconds = 0.25;

    // startTime is the driver's clock reading when the application starts.
    explicit FrameClock(double startTime = 0.0)
        : _startTime(startTime)
        , _lastNow(startTime) {}

    // Begins a frame at the driver's clock reading `now`.
    void Advance(double now);

    // This frame's time × time scale, clamped; what the game calls its frame time.
    float DeltaTime() const { return _deltaTime; }
    // This frame's time, clamped, ignoring the time scale.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Sums of the two deltas since start.
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    // Wall time on the driver's clock since start, unclamped.
    double RealTimeSinceStartup() const { return _lastNow - _startTime; }
    // Frames begun so far: 1 during the first frame.
    std::uint64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // 0 pauses scaled time; negative or non-finite scales are a programming error (std::invalid_argument).
    void SetTimeScale(float scale);

    // Frames per second the windowed driver aims for; 0 or less leaves the pace to the driver.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    double _startTime;
    double _lastNow;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    std::uint64_t _frameCount = 0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    int _targetFrameRate = 0;
};

} // namespace engine::app
