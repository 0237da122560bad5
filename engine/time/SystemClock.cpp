/*
 * Reads the system clock and shifts its 1970-based count, cut to whole 100 ns ticks, onto
 * DateTime's year 1 scale.
 */
#include "engine/time/SystemClock.h"

#include <chrono>

namespace engine::time {

DateTime SystemClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + sinceEpoch.count());
}

} // namespace engine::time
