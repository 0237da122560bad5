#pragma once

#include "engine/random/IRandom.h"

#include <array>
#include <cstdint>

namespace engine::random {

// xoshiro256** seeded through splitmix64. Written out here rather than taken from <random> so that one
// seed gives the same draws with every compiler and standard library.
class Random final : public IRandom {
public:
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float Value() override;
    std::size_t Index(std::size_t count) override;

    std::uint64_t NextUInt64();
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }

private:
    // Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
    std::uint32_t Below(std::uint32_t bound);

    std::array<std::uint64_t, 4> _state{};
};

} // namespace engine::random
