/*
 * Replays planned draws from two queues, in the order they were pushed. The public draws go
 * through NextWhole and NextFraction, which check the queue before taking its front.
 */
#include "engine/random/ScriptedRandom.h"

#include <stdexcept>
#include <string>

namespace engine::random {

void ScriptedRandom::PushFraction(float t) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(t >= 0.0f && t <= 1.0f)) {
        throw std::invalid_argument("scripted fraction " + std::to_string(t) + " is outside [0, 1]");
    }
    _fractions.push_back(t);
}

// The number is removed only after it passes the range check, so a refused draw leaves it at the
// front of the queue. The wide bounds let Index share this path with Range.
int ScriptedRandom::NextWhole(long long minInclusive, long long maxExclusive) {
    if (_wholes.empty()) {
        throw std::logic_error("scripted random has no whole number left to draw");
    }
    const int value = _wholes.front();
    if (value < minInclusive || value >= maxExclusive) {
        throw std::logic_error("scripted whole number " + std::to_string(value) + " is outside [" +
                               std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
    }
    _wholes.pop_front();
    return value;
}

float ScriptedRandom::NextFraction() {
    if (_fractions.empty()) {
        throw std::logic_error("scripted random has no fraction left to draw");
    }
    const float t = _fractions.front();
    _fractions.pop_front();
    return t;
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    // Like the seeded source, an empty range draws nothing.
    if (minInclusive >= maxExclusive) {
        return minInclusive;
    }
    return NextWhole(minInclusive, maxExclusive);
}

float ScriptedRandom::Range(float a, float b) {
    const float t = NextFraction();
    // A fraction of 0.25 between 2 and 10 gives 4; a fraction of 1 returns b itself, free of
    // rounding.
    return t == 1.0f ? b : a + (b - a) * t;
}

float ScriptedRandom::Value() {
    return NextFraction();
}

std::size_t ScriptedRandom::Index(std::size_t count) {
    if (count == 0) {
        throw std::invalid_argument("Random::Index needs at least one element to choose from");
    }
    // Capped so the count fits a signed long long; scripted values are ints, so the cap turns none
    // away.
    const long long bound =
        count > static_cast<std::size_t>(1LL << 62) ? (1LL << 62) : static_cast<long long>(count);
    return static_cast<std::size_t>(NextWhole(0, bound));
}

} // namespace engine::random
