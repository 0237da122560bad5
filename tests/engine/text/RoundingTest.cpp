/*
 * Checks rounding half to even and half away from zero, in int and 64-bit forms, against tables of
 * expected results. The first table holds ties and ordinary values, the second holds values at and
 * beyond the integer limits.
 */
#include "engine/text/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::text {
namespace {

TEST(RoundingTest, GameValuesRoundHalfToEvenAndDisplaysHalfAwayFromZero) {
    // The rules differ only on ties: 2.5 gives 2 and 3, while 7.5 gives 8 both ways because 8 is
    // even. 0.49999997f lies just under a tie, and adding 0.5 to it in float precision would
    // already give 1.
    const struct {
        double Value;
        int Even;
        int Away;
    } cases[] = {
        {0.5, 0, 1},    {1.5, 2, 2},    {2.5, 2, 3},     {-0.5, 0, -1},       {-1.5, -2, -2},
        {-2.5, -2, -3}, {7.5f, 8, 8},   {14.5f, 14, 15}, {0.49999997f, 0, 0}, {2.4999999999999996, 2, 2},
        {2.6, 3, 3},    {-2.6, -3, -3}, {3.0, 3, 3},     {0.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToEven(c.Value), c.Even) << c.Value;
        EXPECT_EQ(RoundAwayFromZero(c.Value), c.Away) << c.Value;
        EXPECT_EQ(RoundToEven64(c.Value), c.Even) << c.Value;
        EXPECT_EQ(RoundAwayFromZero64(c.Value), c.Away) << c.Value;
    }
}

TEST(RoundingTest, ConversionsSaturateInsteadOfOverflowing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 9223372036854775807.0 has no exact double and becomes 2^63, one past the 64-bit maximum.
    // 4503599627370497.0 is 2^52 + 1, where adding 0.5 would itself round up to the next even
    // number. NaN becomes 0.
    const struct {
        double Value;
        int Int;
        std::int64_t Int64;
    } cases[] = {
        {3e9, INT_MAX, 3000000000LL},
        {-3e9, INT_MIN, -3000000000LL},
        {2147483647.4, INT_MAX, 2147483647LL},
        {2147483647.5, INT_MAX, 2147483648LL},
        {-2147483648.0, INT_MIN, -2147483648LL},
        {1e19, INT_MAX, std::numeric_limits<std::int64_t>::max()},
        {-1e19, INT_MIN, std::numeric_limits<std::int64_t>::min()},
        {9223372036854775807.0, INT_MAX, std::numeric_limits<std::int64_t>::max()},
        {4503599627370497.0, INT_MAX, 4503599627370497LL},
        {inf, INT_MAX, std::numeric_limits<std::int64_t>::max()},
        {-inf, INT_MIN, std::numeric_limits<std::int64_t>::min()},
        {nan, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToEven(c.Value), c.Int) << c.Value;
        EXPECT_EQ(RoundToEven64(c.Value), c.Int64) << c.Value;
        EXPECT_EQ(RoundAwayFromZero(c.Value), c.Int) << c.Value;
    }
    // Past INT_MAX, so a detour through int would show.
    EXPECT_EQ(RoundAwayFromZero64(2147483647.5), 2147483648LL);
}

} // namespace
} // namespace engine::text
