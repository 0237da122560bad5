/*
 * Checks two sources of random draws: Random, which repeats its sequence for a given seed, and
 * ScriptedRandom, which hands out values queued beforehand. The seeded tests pin an exact sequence
 * first, then the bounds, the spread and the refusal of an empty index range. Their seeds are
 * fixed, so a statistical limit cannot fail by chance on one run and pass on the next. The
 * scripted test uses up its queues call by call, so the order of its lines matters.
 */
#include "engine/random/Random.h"

#include "engine/random/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine::random {
namespace {

TEST(RandomTest, ASeedGivesTheReferenceSequenceOnEveryBuild) {
    struct Case {
        std::uint64_t Seed;
        std::array<std::uint64_t, 4> Expected;
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL, 0x6aa594f1262d2d2cULL}},
        {42, {0x15780b2e0c2ec716ULL, 0x6104d9866d113a7eULL, 0xae17533239e499a1ULL, 0xecb8ad4703b360a1ULL}},
    };
    // Seed 7 is in neither case, so a Seed call without effect would show at the first comparison.
    Random random(7);
    for (const Case& c : cases) {
        // Reseeding a used source starts the sequence over.
        random.Seed(c.Seed);
        for (std::uint64_t expected : c.Expected) {
            EXPECT_EQ(random.NextUInt64(), expected) << "seed " << c.Seed;
        }
    }
}

TEST(RandomTest, WholeNumberDrawsStayInTheirHalfOpenRange) {
    struct Case {
        int Min;
        int Max;
    };
    // A range one wide has a single possible result, such as 0 for {0, 1}. INT_MIN to INT_MAX
    // spans 2^32 - 1 values, more than an int can hold, so its width cannot be worked out in int.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-3, 3},
                          {10, 13},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 1, INT_MAX},
                          {INT_MIN, INT_MIN + 1}};
    Random random(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.Min, c.Max);
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
        }
    }
}

TEST(RandomTest, AnEmptyOrReversedRangeGivesItsLowerBound) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // With the bounds reversed the result is the first argument, 7, and not the smaller of the
    // two.
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, WholeNumberDrawsAreEvenlySpread) {
    Random random(2024);
    constexpr int Buckets = 6;
    constexpr int Draws = 60000;
    std::array<int, Buckets> counts{};
    for (int i = 0; i < Draws; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, Buckets))];
    }
    for (int count : counts) {
        // Five standard deviations around 10000; the seed is fixed, so this never flickers.
        EXPECT_NEAR(count, Draws / Buckets, 460);
    }
}

TEST(RandomTest, FloatDrawsStayWithinBothBoundsInEitherOrder) {
    struct Case {
        float A;
        float B;
    };
    const Case cases[] = {{0.0f, 360.0f}, {-1.0f, 1.0f}, {5.0f, 2.0f}, {0.1f, 0.3f}, {-3.4e38f, 3.4e38f}};
    Random random(3);
    for (const Case& c : cases) {
        // Both trackers start at the opposite bound, so the first draw already pulls them in. For
        // {5, 2} lowest starts at 5 and highest at 2.
        float lowest = c.A > c.B ? c.A : c.B;
        float highest = c.A > c.B ? c.B : c.A;
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.A, c.B);
            ASSERT_GE(v, std::min(c.A, c.B));
            ASSERT_LE(v, std::max(c.A, c.B));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The draws cover the interval rather than clustering at one end.
        const double low = std::min(c.A, c.B);
        // Worked out in double because the last case is 6.8e38 wide, which overflows a float to
        // infinity.
        const double width = static_cast<double>(std::max(c.A, c.B)) - low;
        EXPECT_LT(lowest - low, width * 0.01);
        EXPECT_GT(highest - low, width * 0.99);
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, IndexCoversEveryElementAndRefusesAnEmptyList) {
    Random random(9);
    std::array<bool, 5> seen{};
    for (int i = 0; i < 500; ++i) {
        const std::size_t index = random.Index(seen.size());
        ASSERT_LT(index, seen.size());
        seen[index] = true;
    }
    EXPECT_EQ(seen, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(random.Index(1), 0u);
    // Larger than 32 bits can express, so an index drawn through a 32-bit count would not cover
    // it.
    const std::size_t huge = (std::size_t{1} << 40) + 3;
    for (int i = 0; i < 100; ++i) {
        ASSERT_LT(random.Index(huge), huge);
    }
    EXPECT_THROW(random.Index(0), std::invalid_argument);
}

TEST(ScriptedRandomTest, DrawsFollowTheScriptAndRefuseUnplannedOnes) {
    // Whole numbers and fractions wait in separate queues. Whole draws return the queued value
    // itself, while a fraction is scaled into the range: 0.25 of 0 to 360 gives 90, and 1.0 gives
    // the upper bound 0.3.
    ScriptedRandom random({3, 0}, {0.25f, 1.0f, 0.5f});
    EXPECT_EQ(random.Range(0, 5), 3);
    EXPECT_EQ(random.Index(2), 0u);
    EXPECT_FLOAT_EQ(random.Range(0.0f, 360.0f), 90.0f);
    EXPECT_FLOAT_EQ(random.Range(0.1f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(random.Value(), 0.5f);
    // An empty range draws nothing, as with the seeded source.
    EXPECT_EQ(random.Range(4, 4), 4);

    EXPECT_THROW(random.Range(0, 5), std::logic_error);
    EXPECT_THROW(random.Value(), std::logic_error);
    // 5 lies outside the half-open range 0 to 5, so the draw throws and the value stays queued,
    // which the pending count of 1 confirms.
    random.PushWhole(5);
    EXPECT_THROW(random.Range(0, 5), std::logic_error);
    EXPECT_EQ(random.PendingWholes(), 1u);
    EXPECT_THROW(random.PushFraction(1.5f), std::invalid_argument);
}

} // namespace
} // namespace engine::random
