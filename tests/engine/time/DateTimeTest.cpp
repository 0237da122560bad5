/*
 * Checks a date type that counts ticks of 100 ns from the start of year 1: its calendar parts,
 * arithmetic with TimeSpan, text forms and clocks. Parts or results outside the calendar throw
 * std::out_of_range. Text that does not parse throws DateTimeFormatError, or gives an empty result
 * and a reason when read with TryParseHttpDate. Tables of cases cover the edges, such as leap
 * days, midnight and the first and last date.
 */
#include "engine/time/DateTime.h"

#include "engine/time/FakeClock.h"
#include "engine/time/SystemClock.h"

#include <gtest/gtest.h>

namespace engine::time {
namespace {

TEST(DateTimeTest, PartsRoundTripThroughTicks) {
    // Holds both ends of the range, the Unix epoch and the leap day of 2000, a century year that
    // has one because it divides by 400.
    const struct {
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
        enum DayOfWeek Weekday;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},           {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday},
        {2000, 2, 29, 23, 59, 59, 999, DayOfWeek::Tuesday}, {2026, 12, 27, 15, 4, 5, 0, DayOfWeek::Sunday},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        const DateTime date =
            DateTime::FromParts(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Millisecond);
        // Rebuilt from the tick count alone, so the parts below have to be computed from it.
        const DateTime back = DateTime::FromTicks(date.Ticks());
        EXPECT_EQ(back.Year(), c.Year);
        EXPECT_EQ(back.Month(), c.Month);
        EXPECT_EQ(back.Day(), c.Day);
        EXPECT_EQ(back.Hour(), c.Hour);
        EXPECT_EQ(back.Minute(), c.Minute);
        EXPECT_EQ(back.Second(), c.Second);
        EXPECT_EQ(back.Millisecond(), c.Millisecond);
        EXPECT_EQ(back.DayOfWeek(), c.Weekday) << c.Year << "-" << c.Month << "-" << c.Day;
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST(DateTimeTest, RejectsDatesThatDoNotExist) {
    // Columns run from year to second. 1900 does not divide by 400 and so has no 29 February,
    // 24:00 is not taken as the end of a day, and a negative second is refused rather than
    // borrowed from the minute.
    const int cases[][6] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
                            {0, 1, 1, 0, 0, 0},     {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
                            {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_THROW(DateTime::FromParts(c[0], c[1], c[2], c[3], c[4], c[5]), std::out_of_range)
            << c[0] << c[1];
    }
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticWithSpans) {
    // Adding 45 minutes here carries through the hour, day, month and year at once.
    const DateTime start = DateTime::FromParts(2026, 12, 31, 23, 30);
    const DateTime later = start.AddMinutes(45);
    EXPECT_EQ(later, DateTime::FromParts(2027, 1, 1, 0, 15));
    EXPECT_EQ(later - start, TimeSpan::FromMinutes(45));
    EXPECT_EQ(start - later, TimeSpan::FromMinutes(-45));
    EXPECT_EQ(later - TimeSpan::FromDays(1), DateTime::FromParts(2026, 12, 31, 0, 15));
    EXPECT_LT(start, later);
    EXPECT_EQ(later.Date(), DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(later.TimeOfDay(), TimeSpan::FromMinutes(15));
    // One tick beyond either end throws; it neither wraps nor stays at the limit.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::FromTicks(1), std::out_of_range);
}

TEST(DateTimeTest, DefaultTextIsUsEnglishTwelveHour) {
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. Milliseconds are cut off, so 11:59:59.999
    // does not become noon. The year is padded to four digits, the month and day are not padded.
    const struct {
        DateTime Date;
        const char* Text;
    } cases[] = {
        {DateTime::FromParts(2026, 12, 27, 15, 4, 5), "12/27/2026 3:04:05 PM"},
        {DateTime::FromParts(2026, 1, 2, 0, 0, 9), "1/2/2026 12:00:09 AM"},
        {DateTime::FromParts(2026, 7, 4, 12, 30, 0), "7/4/2026 12:30:00 PM"},
        {DateTime::FromParts(2026, 7, 4, 11, 59, 59, 999), "7/4/2026 11:59:59 AM"},
        {DateTime::FromParts(33, 7, 4, 1, 0, 0), "7/4/0033 1:00:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Date.ToString(), c.Text);
    }
}

TEST(DateTimeTest, HttpDateParsesExactlyAndFormatsBack) {
    const DateTime date = DateTime::ParseHttpDate("Sun, 27 Dec 2026 15:04:05 GMT");
    EXPECT_EQ(date, DateTime::FromParts(2026, 12, 27, 15, 4, 5));
    EXPECT_EQ(date.ToHttpDate(), "Sun, 27 Dec 2026 15:04:05 GMT");
    // Unlike the default text, this form pads the day and the hour to two digits.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1, 0, 0, 0).ToHttpDate(), "Fri, 01 Mar 2024 00:00:00 GMT");
    // Name matching ignores case.
    EXPECT_EQ(DateTime::ParseHttpDate("FRI, 01 mar 2024 00:00:00 GMT"), DateTime::FromParts(2024, 3, 1));
}

TEST(DateTimeTest, HttpDateRejectsAnythingElseWithAReason) {
    // The reason tells which check failed first. "December" is blamed on the year because its
    // first three letters pass as the month and the rest is read as the year. For 31 February the
    // missing date is reported, not the weekday.
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"", "day name"},
        {"Sat, 27 Dec 2026 15:04:05 GMT", "day of the week does not match"},
        {"Sun, 7 Dec 2026 15:04:05 GMT", "two digits"},
        {"Sun,  27 Dec 2026 15:04:05 GMT", "two digits"},
        {"Sun, 27 December 2026 15:04:05 GMT", "four digits"},
        {"Sun, 27 Dez 2026 15:04:05 GMT", "month"},
        {"Sun, 27 Dec 26 15:04:05 GMT", "four digits"},
        {"Sun, 27 Dec 2026 15:04 GMT", "HH:mm:ss"},
        {"Sun, 27 Dec 2026 15:04:05 UTC", "GMT"},
        {"Sun, 27 Dec 2026 15:04:05 GMT ", "GMT"},
        {"Sun, 27 Dec 2026 15:04:05 +0000", "GMT"},
        {"Sunday, 27-Dec-26 15:04:05 GMT", "two digits"},
        {"Mon, 31 Feb 2026 15:04:05 GMT", "does not exist"},
        {"Sun, 27 Dec 2026 25:04:05 GMT", "does not exist"},
        {"Sun, 27 Dec 2026 15:04:60 GMT", "does not exist"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Both entry points must agree: this one returns nothing and fills in the reason, the
        // throwing one below refuses the same text.
        EXPECT_FALSE(DateTime::TryParseHttpDate(c.Text, &error).has_value()) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << " -> " << error;
        EXPECT_NE(error.find(c.Text), std::string::npos) << "the message quotes the text";
        EXPECT_THROW(DateTime::ParseHttpDate(c.Text), DateTimeFormatError);
    }
}

TEST(DateTimeTest, IsoTextRoundTripsEveryTick) {
    // The text has seven decimals and a second has 10,000,000 ticks, so 1234567 ticks become
    // .1234567 without rounding.
    const DateTime date = DateTime::FromParts(2026, 12, 27, 15, 4, 5) + TimeSpan::FromTicks(1234567);
    EXPECT_EQ(date.ToIso8601(), "2026-12-27T15:04:05.1234567Z");
    EXPECT_EQ(DateTime::ParseIso8601(date.ToIso8601()), date);
    EXPECT_EQ(DateTime::MinValue().ToIso8601(), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(DateTime::ParseIso8601(DateTime::MaxValue().ToIso8601()), DateTime::MaxValue());
    // Only the exact shape that ToIso8601 writes is accepted: a T, seven decimals, a closing Z, a
    // real date and nothing after it, not even a line break.
    for (const char* bad :
         {"2026-12-27T15:04:05Z", "2026-12-27 15:04:05.0000000Z", "2026-12-27T15:04:05.0000000",
          "2026-02-30T15:04:05.0000000Z", "2026-12-27T15:04:05.0000000Z\n"}) {
        EXPECT_THROW(DateTime::ParseIso8601(bad), DateTimeFormatError) << bad;
    }
}

TEST(ClockTest, FakeClockIsSetAndAdvancedAndSystemClockIsInUtcRange) {
    FakeClock clock(DateTime::FromParts(2026, 5, 1));
    // Reading through the interface shows that changes made on the fake reach code that knows only
    // IClock.
    const IClock& port = clock;
    clock.Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(port.UtcNow(), DateTime::FromParts(2026, 5, 1, 2));
    clock.Set(DateTime::FromParts(2030, 1, 1));
    EXPECT_EQ(port.UtcNow().Year(), 2030);
    // The real time can only be bounded from below, so this relies on the machine's clock being
    // roughly right.
    EXPECT_GE(SystemClock().UtcNow().Year(), 2024);
}

} // namespace
} // namespace engine::time
