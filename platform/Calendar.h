// Dates on the local Gregorian calendar (the process's time zone), in seconds since
// 1970: reading the "dd-MM-yyyy HH:mm" form, the date of "the n-th weekday of a month"
// components, and the local form written to files and dumps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Calendar {
// Seconds since 1970 of now, from the game's clock.
double now();

// "dd-MM-yyyy HH:mm" in local time; nullopt when malformed or out of range.
std::optional<double> dateFromDayMonthYearString(std::string_view text);

// The date of the components: year, month 1–12, the weekdayOrdinal-th weekday
// (1 is Sunday … 7 Saturday) of that month, at hour:minute local time. An ordinal past
// the month's last such weekday runs into the next month; zero or out-of-range
// components are carried over as the calendar does (month 0 is December of the year
// before), so a date always comes back.
struct DateComponents {
    int year = 0;
    int month = 0;
    int weekday = 0;
    int weekdayOrdinal = 0;
    int hour = 0;
    int minute = 0;
};
double dateFromComponents(const DateComponents& c);

// The local calendar year of a date.
int yearOfDate(double secondsSince1970);
// The same local time of day a number of months or years later (31 January plus one
// month is the last day of February).
double dateByAddingMonths(double secondsSince1970, int months);

// "yyyy-MM-dd HH:mm" in local time; nullopt when malformed or out of range.
std::optional<double> dateFromYearMonthDayString(std::string_view text);

// The medium date style of the locale, no time ("Dec 27, 2026"), and back to that day's
// local midnight; nullopt when the text is not in that form.
std::string mediumDateString(double secondsSince1970);
std::optional<double> dateFromMediumDateString(std::string_view text);

// The ordinal of the local calendar day of `to` minus that of `from`: the calendar days
// between the two, whatever their times of day (negative when `to` is earlier).
long daysWithinEraFromDateToDate(double from, double to);

// "yyyy-MM-dd HH:mm:ss" in local time, with the zone's offset ("+0100").
std::string localDateString(double secondsSince1970);
}  // namespace Calendar
