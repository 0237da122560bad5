#pragma once

#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::time {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A text that is not a date in the expected form; the message says what is wrong with it.
class DateTimeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UTC moment in ticks of 100 ns since 0001-01-01 00:00:00, up to the end of 9999. Every date the game
// keeps is UTC, so no kind or offset is stored.
//
// Texts:
//   - HTTP date "ddd, dd MMM yyyy HH:mm:ss 'GMT'" ("Sun, 27 Dec 2026 15:04:05 GMT"), parsed exactly;
//   - the en-US default text "M/d/yyyy h:mm:ss tt" ("12/27/2026 3:04:05 PM") for logs and screens;
//   - round-trip ISO-8601 "yyyy-MM-ddTHH:mm:ss.fffffffZ" ("2026-12-27T15:04:05.0000000Z").
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside [0, MaxTicks].
    static DateTime FromTicks(std::int64_t ticks);
    // Throws std::out_of_range for a date or time that does not exist (30 February, 24:00, ...).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    enum DayOfWeek DayOfWeek() const;
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TicksPerDay); }

    // Leaving the representable range throws std::out_of_range.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    constexpr auto operator<=>(const DateTime&) const = default;

    // The en-US default text, "M/d/yyyy h:mm:ss tt".
    std::string ToString() const;

    std::string ToHttpDate() const;
    // Exact: English day and month names, two-digit fields, one space between parts, "GMT", nothing
    // before or after, and the day name must be the date's own. Throws DateTimeFormatError.
    static DateTime ParseHttpDate(std::string_view text);
    // As ParseHttpDate, but returns nothing and puts the reason into `error` when one is given.
    static std::optional<DateTime> TryParseHttpDate(std::string_view text, std::string* error = nullptr);

    std::string ToIso8601() const;
    // Exactly the form ToIso8601 writes. Throws DateTimeFormatError.
    static DateTime ParseIso8601(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t ticks)
        : _ticks(ticks) {}

    std::int64_t _ticks = 0;
};

} // namespace engine::time
