/*
 * Gives FrameClock raw clock readings and checks the times it derives from them. A frame's raw
 * difference is limited to 0.25 s and then multiplied by the time scale, while real time follows
 * the readings without the limit.
 */
#include "engine/app/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine::app {
namespace {

TEST(FrameClockTest, ClampsTheFrameTimeBeforeScalingAndKeepsRealTimeUnclamped) {
    struct Case {
        double Raw;
        float Scale;
        float Unscaled;
        float Scaled;
    };
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f},
        {30.0, 1.0f, 0.25f, 0.25f},  // a stall
        {30.0, 2.0f, 0.25f, 0.5f},   // clamped first, then scaled
        {0.1, 0.0f, 0.1f, 0.0f},     // scale 0 pauses scaled time only
        {0.25, 0.5f, 0.25f, 0.125f}, // exactly the limit
        {0.0, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "raw " << c.Raw << " scale " << c.Scale);
        // Starting at 100 shows that times are measured from the first reading, not from zero.
        FrameClock clock(100.0);
        clock.SetTimeScale(c.Scale);
        clock.Advance(100.0 + c.Raw);
        EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), c.Unscaled);
        EXPECT_FLOAT_EQ(clock.DeltaTime(), c.Scaled);
        EXPECT_NEAR(clock.RealTimeSinceStartup(), c.Raw, 1e-9);
        // After a single frame the running total equals that frame's scaled delta.
        EXPECT_DOUBLE_EQ(clock.Time(), c.Scaled);
        EXPECT_EQ(clock.FrameCount(), 1u);
    }
}

TEST(FrameClockTest, SumsTimesOverFramesAndTreatsABackwardClockAsAnEmptyFrame) {
    FrameClock clock;
    clock.Advance(0.5);
    clock.Advance(0.4); // went backwards
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), 0.5);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    // 0.6 - 0.5 gives 0.1. Measuring from the rejected 0.4 would give 0.2.
    clock.Advance(0.6); // measured from the latest good reading
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.1f);
    EXPECT_NEAR(clock.Time(), 0.35, 1e-6); // 0.25 (clamped) + 0.1
    EXPECT_NEAR(clock.UnscaledTime(), 0.35, 1e-6);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), 0.6);
    // The backward and NaN readings count as frames too, although they add no time.
    EXPECT_EQ(clock.FrameCount(), 4u);
}

TEST(FrameClockTest, RefusesNegativeOrNonFiniteTimeScales) {
    FrameClock clock;
    for (float bad :
         {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(clock.SetTimeScale(bad), std::invalid_argument);
    }
    // A refused value leaves the previous scale, here the default, in force.
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

} // namespace
} // namespace engine::app
