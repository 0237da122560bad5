/*
 * Produces repeatable random draws from four 64-bit state words. Seed fills the state, NextUInt64
 * advances it, and every draw is derived from that one stream, so the order and kind of calls
 * decide all later results.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <stdexcept>

namespace engine::random {

namespace {

// Advances x in place, so successive calls with the same variable give successive words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63; at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : _state) {
        word = SplitMix64(seed);
    }
}

// The result and t are taken from the old state, and each line below uses words changed by those
// above it, so reordering them changes the sequence.
std::uint64_t Random::NextUInt64() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // The threshold is 2^32 mod bound, 4 for a bound of 6; products whose low half is below it
        // are redrawn, leaving every result equally likely. The outer test skips the division for
        // most small bounds.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the full int range spans 2^32 - 1, which fits the unsigned span
    // but not an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: every result is exact in a float and both 0 and 1 occur.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float t = Value();
    if (t == 1.0f) {
        return b;
    }
    // Computed in double so that wide bounds cannot overflow, then kept inside the bounds after rounding.
    const auto value = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) {
        throw std::invalid_argument("Random::Index needs at least one element to choose from");
    }
    if (count <= 0xffffffffULL) {
        return Below(static_cast<std::uint32_t>(count));
    }
    const std::uint64_t bound = count;
    // This is 2^64 mod bound; dropping draws below it leaves a whole multiple of bound, so the
    // remainder is uniform.
    const std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t x = NextUInt64();
    while (x < threshold) {
        x = NextUInt64();
    }
    return static_cast<std::size_t>(x % bound);
}

} // namespace engine::random
