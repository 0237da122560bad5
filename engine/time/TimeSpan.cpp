/*
 * Turns fractional units into ticks through one shared helper, and adds, subtracts and negates
 * spans with checked 64-bit arithmetic.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine::time {

namespace {

TimeSpan FromUnits(double amount, std::int64_t ticksPerUnit, const char* unit) {
    // Rounded before the range check, so the check sees the very value that is cast: 1.5 seconds
    // gives 15,000,000 ticks.
    const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // 2^63 itself is not representable, so the bound is exclusive.
    constexpr double limit = 9223372036854775808.0;
    // Must come before the cast, because converting a double outside the int64 range is undefined
    // behaviour. -2^63 itself fits, so the lower bound is inclusive.
    if (!std::isfinite(ticks) || ticks >= limit || ticks < -limit) {
        throw std::overflow_error(std::string("time span of ") + std::to_string(amount) + " " + unit +
                                  " is out of range");
    }
    return TimeSpan::FromTicks(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay, "days");
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour, "hours");
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute, "minutes");
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond, "seconds");
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond, "milliseconds");
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) {
        throw std::overflow_error("time span addition overflowed");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) {
        throw std::overflow_error("time span subtraction overflowed");
    }
    return TimeSpan(result);
}

// Goes through the checked subtraction, since the smallest tick count has no positive counterpart:
// negating it throws.
TimeSpan TimeSpan::operator-() const {
    return TimeSpan() - *this;
}

} // namespace engine::time
