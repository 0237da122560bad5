/*
 * Checks a span of time held as a signed 64-bit tick count: its parts, totals, arithmetic and
 * limits. Amounts that do not fit throw std::overflow_error.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine::time {
namespace {

TEST(TimeSpanTest, ComponentsAndTotalsOfASpan) {
    const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                          TimeSpan::FromSeconds(4) + TimeSpan::FromMilliseconds(5);
    // Each part is what the larger units leave over, while the Total methods below express the
    // whole span in one unit.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
    EXPECT_EQ(TimeSpan::FromMinutes(1).Ticks(), 600'000'000);
}

TEST(TimeSpanTest, WholeDaysTruncateTowardZero) {
    // Flooring would turn -0.5 hours into -1 day; truncation gives 0.
    const struct {
        double Hours;
        std::int64_t Days;
    } cases[] = {{23.99, 0}, {24.0, 1}, {47.9, 1}, {-0.5, 0}, {-23.99, 0}, {-24.0, -1}, {-36.0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan::FromHours(c.Hours).Days(), c.Days) << c.Hours << " hours";
    }
    // The remainder keeps the sign: -36 hours are -1 day and -12 hours.
    EXPECT_EQ(TimeSpan::FromHours(-36).Hours(), -12);
}

TEST(TimeSpanTest, ArithmeticAndOrder) {
    const TimeSpan day = TimeSpan::FromDays(1);
    EXPECT_EQ(day - TimeSpan::FromHours(1), TimeSpan::FromHours(23));
    EXPECT_EQ(-day, TimeSpan::FromDays(-1));
    EXPECT_LT(TimeSpan::FromHours(23), day);
    EXPECT_GT(TimeSpan::Zero(), -day);
    // A millisecond has 10,000 ticks, so this is 0.4 of a tick and rounds down, while the next
    // line gives 0.6 and rounds up.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
}

TEST(TimeSpanTest, OutOfRangeAmountsThrowInsteadOfWrapping) {
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<double>::infinity()), std::overflow_error);
    // A day has 864,000,000,000 ticks, which makes about 8.6e27, far above the limit of about
    // 9.2e18.
    EXPECT_THROW(TimeSpan::FromDays(1e16), std::overflow_error);
    const TimeSpan max = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(max + TimeSpan::FromTicks(1), std::overflow_error);
    // The lowest 64-bit value has no positive counterpart.
    EXPECT_THROW(-TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()), std::overflow_error);
}

} // namespace
} // namespace engine::time
