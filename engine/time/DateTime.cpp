/*
 * Converts between a tick count starting at 0001-01-01 and calendar dates, and reads and writes
 * dates as text. A day number derived from the ticks goes through CivilFromDays to give year,
 * month and day, and DaysFromCivil takes the way back. The parsers move a Cursor over the text to
 * fill a Fields value, which must pass ValidFields before TicksOf may turn it into ticks.
 * Arithmetic and the factories throw when a result would leave the supported range.
 */
#include "engine/time/DateTime.h"

#include <fmt/format.h>

#include <array>

namespace engine::time {

namespace {

// The order matters: DayOfWeek values index this table, with Sunday as 0, and the HTTP parser
// compares its index with them.
constexpr std::array<std::string_view, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = 719'162;

struct CivilDate {
    int Year;
    int Month;
    int Day;
};

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the civil-from-days pair of algorithms that
// works in 400-year eras).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day comes last, where it shifts no other month.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // The adjustment makes the division round down for negative years too, which keeps yearOfEra
    // within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 0 for
    // March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468 after the shift, which is era 4, year 369 of
// the era and day 306 of a year that starts in March: 1 January 1970.
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that a plain division by 365 finds the year. The last term
    // matters only on the final day of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where
    // 146000 would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 counted from March are January and February, which belong to the next
    // calendar year; the line below adds that year back.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Ticks start at 0001-01-01 and CivilFromDays expects days since 1970, hence the subtraction. The
// time of day drops out in the division.
CivilDate DateOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - UnixEpochDays);
}

// A small cursor for the exact parsers: each step either consumes what it expects or fails.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : _text(text) {}

    bool Literal(std::string_view expected) {
        // substr stops at the end of the text, so a text that is too short simply compares
        // unequal.
        if (_text.substr(_pos, expected.size()) != expected) {
            return false;
        }
        _pos += expected.size();
        return true;
    }

    // Takes exactly `count` digits, with no sign or blanks. On failure the position stays put but
    // `value` may already have changed, so callers must give up on the whole parse.
    bool Digits(std::size_t count, int& value) {
        if (_pos + count > _text.size()) {
            return false;
        }
        value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = _text[_pos + i];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        _pos += count;
        return true;
    }

    // One of `names`, compared without regard to ASCII case; its index, or -1.
    template <std::size_t N>
    int Name(const std::array<std::string_view, N>& names) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view name = names[i];
            // A name longer than the remaining text cannot match, and skipping it keeps the
            // comparison below in bounds.
            if (_pos + name.size() > _text.size()) {
                continue;
            }
            bool equal = true;
            for (std::size_t k = 0; k < name.size() && equal; ++k) {
                equal = Lower(_text[_pos + k]) == Lower(name[k]);
            }
            if (equal) {
                _pos += name.size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    bool AtEnd() const { return _pos == _text.size(); }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    std::string_view _text;
    std::size_t _pos = 0;
};

struct Fields {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    std::int64_t FractionTicks = 0;
};

// The month is tested before DaysInMonth uses it as an index. Negative times are not tested
// because Digits cannot produce them; FromParts, which takes any ints, tests them itself. A leap
// second written as 60 is refused.
bool ValidFields(const Fields& f) {
    return f.Year >= 1 && f.Year <= 9999 && f.Month >= 1 && f.Month <= 12 && f.Day >= 1 &&
           f.Day <= DaysInMonth(f.Year, f.Month) && f.Hour <= 23 && f.Minute <= 59 && f.Second <= 59;
}

// The fields must have passed ValidFields; nothing is checked here.
std::int64_t TicksOf(const Fields& f) {
    return (DaysFromCivil(f.Year, f.Month, f.Day) + UnixEpochDays) * TimeSpan::TicksPerDay +
           f.Hour * TimeSpan::TicksPerHour + f.Minute * TimeSpan::TicksPerMinute +
           f.Second * TimeSpan::TicksPerSecond + f.FractionTicks;
}

std::string Failure(std::string_view text, std::string_view form, std::string_view reason) {
    return fmt::format("'{}' is not {}: {}", text, form, reason);
}

} // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range(fmt::format("{} ticks is outside the range of dates", ticks));
    }
    return DateTime(ticks);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const Fields fields{year, month, day, hour, minute, second, 0};
    // The milliseconds are checked here and added after TicksOf, because Fields carries its
    // fraction in ticks.
    if (!ValidFields(fields) || hour < 0 || minute < 0 || second < 0 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} is not a valid date",
                                            year, month, day, hour, minute, second, millisecond));
    }
    return DateTime(TicksOf(fields) + millisecond * TimeSpan::TicksPerMillisecond);
}

// Year, Month and Day each repeat the whole calendar conversion. Code that needs several parts
// calls DateOf once, as the text methods below do.
int DateTime::Year() const {
    return DateOf(_ticks).Year;
}
int DateTime::Month() const {
    return DateOf(_ticks).Month;
}
int DateTime::Day() const {
    return DateOf(_ticks).Day;
}

// 1970-01-01 is day 719162, and 719163 % 7 is 4, a Thursday.
enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t ticks = 0;
    // Signed overflow would be undefined, so the builtin detects it first and the range test then
    // sees a true sum.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("date arithmetic left the range of dates");
    }
    return DateTime(ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
    std::int64_t ticks = 0;
    // Both limits are tested because subtracting a negative span moves the date forward.
    if (__builtin_sub_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("date arithmetic left the range of dates");
    }
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    const CivilDate date = DateOf(_ticks);
    const int hour = Hour();
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", date.Month, date.Day, date.Year, hour12, Minute(),
                       Second(), hour < 12 ? "AM" : "PM");
}

// The fraction of a second is not written, so a date read back from this text is cut to the whole
// second. The names come from the tables above and do not depend on the system's locale.
std::string DateTime::ToHttpDate() const {
    const CivilDate date = DateOf(_ticks);
    return fmt::format(
        "{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DayNames[static_cast<std::size_t>(DayOfWeek())], date.Day,
        MonthNames[static_cast<std::size_t>(date.Month - 1)], date.Year, Hour(), Minute(), Second());
}

// Reads the text strictly from left to right and returns at the first step that does not fit, with
// a reason for that step. `error` may be null and is left untouched on success.
std::optional<DateTime> DateTime::TryParseHttpDate(std::string_view text, std::string* error) {
    constexpr std::string_view form = "an HTTP date like \"Sun, 27 Dec 2026 15:04:05 GMT\"";
    const auto fail = [&](std::string_view reason) -> std::optional<DateTime> {
        if (error != nullptr) {
            *error = Failure(text, form, reason);
        }
        return std::nullopt;
    };
    Cursor cursor(text);
    Fields fields;
    const int dayName = cursor.Name(DayNames);
    if (dayName < 0) {
        return fail("it does not start with an English day name");
    }
    if (!cursor.Literal(", ") || !cursor.Digits(2, fields.Day) || !cursor.Literal(" ")) {
        return fail("the day of the month must follow as two digits");
    }
    const int month = cursor.Name(MonthNames);
    if (month < 0) {
        return fail("the month must be an English month name");
    }
    fields.Month = month + 1;
    if (!cursor.Literal(" ") || !cursor.Digits(4, fields.Year) || !cursor.Literal(" ")) {
        return fail("the year must follow as four digits");
    }
    if (!cursor.Digits(2, fields.Hour) || !cursor.Literal(":") || !cursor.Digits(2, fields.Minute) ||
        !cursor.Literal(":") || !cursor.Digits(2, fields.Second)) {
        return fail("the time must be HH:mm:ss");
    }
    // Text after "GMT" is refused as well.
    if (!cursor.Literal(" GMT") || !cursor.AtEnd()) {
        return fail("it must end with \" GMT\"");
    }
    if (!ValidFields(fields)) {
        return fail("the date or time does not exist");
    }
    const DateTime result(TicksOf(fields));
    // The weekday can be checked only once the date is known: "Mon, 27 Dec 2026" is well formed
    // but that day is a Sunday.
    if (static_cast<int>(result.DayOfWeek()) != dayName) {
        return fail("the day of the week does not match the date");
    }
    return result;
}

DateTime DateTime::ParseHttpDate(std::string_view text) {
    std::string error;
    if (const auto result = TryParseHttpDate(text, &error)) {
        return *result;
    }
    throw DateTimeFormatError(error);
}

// The ticks within the second are padded to seven digits, the form ParseIso8601 requires, so the
// text keeps the full precision.
std::string DateTime::ToIso8601() const {
    const CivilDate date = DateOf(_ticks);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", date.Year, date.Month, date.Day, Hour(),
                       Minute(), Second(), _ticks % TimeSpan::TicksPerSecond);
}

DateTime DateTime::ParseIso8601(std::string_view text) {
    constexpr std::string_view form = "a UTC date like \"2026-12-27T15:04:05.0000000Z\"";
    Cursor cursor(text);
    Fields fields;
    int fractionHigh = 0;
    int fractionLow = 0;
    // The chain stops at the first mismatch, so the steps must stand in the order of the text. All
    // seven fraction digits and the final Z are required.
    const bool shaped =
        cursor.Digits(4, fields.Year) && cursor.Literal("-") && cursor.Digits(2, fields.Month) &&
        cursor.Literal("-") && cursor.Digits(2, fields.Day) && cursor.Literal("T") &&
        cursor.Digits(2, fields.Hour) && cursor.Literal(":") && cursor.Digits(2, fields.Minute) &&
        cursor.Literal(":") && cursor.Digits(2, fields.Second) && cursor.Literal(".") &&
        cursor.Digits(4, fractionHigh) && cursor.Digits(3, fractionLow) && cursor.Literal("Z") &&
        cursor.AtEnd();
    if (!shaped) {
        throw DateTimeFormatError(Failure(text, form, "the text does not have that shape"));
    }
    if (!ValidFields(fields)) {
        throw DateTimeFormatError(Failure(text, form, "the date or time does not exist"));
    }
    // The fraction was read as four digits and three: ".1234567" gives 1234 and 567, joined to
    // 1234567 ticks.
    fields.FractionTicks = fractionHigh * 1000 + fractionLow;
    return DateTime(TicksOf(fields));
}

} // namespace engine::time
