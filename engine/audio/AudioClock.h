#pragma once

#include <cstdint>

namespace engine::audio {

// The audio system's own clock, counted in whole ticks so that sample positions derived from it are
// exact at every common sample rate (8, 11.025, 16, 22.05, 32, 44.1, 48, 96 kHz divide the tick rate).
// The silent backend advances it by the real frame time; a device backend would advance it by the
// frames it has played.
class AudioClock {
public:
    static constexpr std::int64_t TicksPerSecond = 14112000;

    // Negative or non-finite steps are ignored: the clock never runs backwards.
    void Advance(double seconds);

    std::int64_t Ticks() const { return _ticks; }
    double Time() const { return static_cast<double>(_ticks) / TicksPerSecond; }

    static std::int64_t ToTicks(double seconds);

private:
    std::int64_t _ticks = 0;
    double _carry = 0.0; // the part of a tick not yet counted, so many small steps do not drift
};

} // namespace engine::audio
