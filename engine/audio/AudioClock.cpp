#include "engine/audio/AudioClock.h"

#include <cmath>

namespace engine::audio {

void AudioClock::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        return;
    }
    const double exact = seconds * TicksPerSecond + _carry;
    // Nearest whole tick, keeping the rest (of either sign) for the next step.
    const double whole = std::round(exact);
    _carry = exact - whole;
    _ticks += static_cast<std::int64_t>(whole);
}

std::int64_t AudioClock::ToTicks(double seconds) {
    if (!std::isfinite(seconds)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
}

} // namespace engine::audio
