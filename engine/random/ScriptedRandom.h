#pragma once

#include "engine/random/IRandom.h"

#include <cstddef>
#include <deque>
#include <initializer_list>

namespace engine::random {

// A random source for tests: whole-number draws (Range of ints, Index) come from one queue, fractional
// draws (Range of floats, Value) from another. A draw with an empty queue, or a scripted whole number that
// lies outside the asked range, throws, so a test never passes on a draw it did not plan.
class ScriptedRandom final : public IRandom {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> wholes, std::initializer_list<float> fractions)
        : _wholes(wholes)
        , _fractions(fractions) {}

    void PushWhole(int value) { _wholes.push_back(value); }
    // A fraction t in [0, 1]: Value() returns it and Range(a, b) returns a + (b - a) * t.
    void PushFraction(float t);

    std::size_t PendingWholes() const { return _wholes.size(); }
    std::size_t PendingFractions() const { return _fractions.size(); }

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float Value() override;
    std::size_t Index(std::size_t count) override;

private:
    int NextWhole(long long minInclusive, long long maxExclusive);
    float NextFraction();

    std::deque<int> _wholes;
    std::deque<float> _fractions;
};

} // namespace engine::random
