#include "engine/text/Rounding.h"

#include <cmath>
#include <limits>

namespace engine::text {

namespace {

// Done by hand rather than with nearbyint, whose result depends on the thread's rounding mode.
double HalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor; // exact for every double
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <class TInt>
TInt Saturate(double rounded) {
    if (std::isnan(rounded)) {
        return 0;
    }
    // The limits of int64 are not doubles; 2^63 is, and it is the first value above the range.
    constexpr double upper = static_cast<double>(std::numeric_limits<TInt>::max()) + 1.0;
    constexpr double lower = static_cast<double>(std::numeric_limits<TInt>::min());
    if (rounded >= upper) {
        return std::numeric_limits<TInt>::max();
    }
    if (rounded <= lower) {
        return std::numeric_limits<TInt>::min();
    }
    return static_cast<TInt>(rounded);
}

} // namespace

int RoundToEven(double value) {
    return Saturate<int>(HalfToEven(value));
}

std::int64_t RoundToEven64(double value) {
    return Saturate<std::int64_t>(HalfToEven(value));
}

int RoundAwayFromZero(double value) {
    return Saturate<int>(std::round(value));
}

std::int64_t RoundAwayFromZero64(double value) {
    return Saturate<std::int64_t>(std::round(value));
}

} // namespace engine::text
