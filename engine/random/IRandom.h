#pragma once

#include <cstddef>

namespace engine::random {

// The draws game code makes. The seeded source plays; a scripted one lets tests choose every draw.
class IRandom {
public:
    virtual ~IRandom() = default;

    // A whole number in [minInclusive, maxExclusive); an empty range gives minInclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A number between the two bounds, both included, in either order.
    virtual float Range(float a, float b) = 0;
    // A number in [0, 1], both ends included.
    virtual float Value() = 0;
    // A uniform index in [0, count); count must be at least 1.
    virtual std::size_t Index(std::size_t count) = 0;
};

} // namespace engine::random
