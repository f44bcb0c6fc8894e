/*
 * Converts between seconds since 1970 and local calendar dates, using the C library's tm in both
 * directions. The text readers check the layout, then the digits, then the ranges, and share
 * localDate for the last step. Component and month arithmetic instead relies on mktime to carry
 * days that run over. Day differences go through a day number that knows no time zone.
 */
#include "platform/Calendar.h"

#include <cmath>
#include <ctime>

#include "platform/Clock.h"

namespace {
std::tm localTm(double t) {
    // Rounds down, not toward zero, so -0.5 belongs to the second before 1970 and not to the one
    // after.
    std::time_t tt = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

// Taken by value because mktime rewrites its argument while normalising it.
double fromTm(std::tm tm) {
    tm.tm_isdst = -1;  // the zone decides whether summer time applies
    return static_cast<double>(std::mktime(&tm));
}

// Accepts digits only, no sign or space, so the numbers are never negative. On failure out may
// hold a partial value.
bool readDigits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

int daysInMonth(int year, int month0) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month0 == 1 && leap ? 29 : days[month0];
}
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
    // The year is counted from March, which puts the leap day last. For 1970-01-01 y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<double> localDate(int year, int month, int day, int hour, int minute) {
    // The month is tested first because it indexes the day table. Without these checks mktime
    // would quietly turn 31 April into 1 May.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month - 1) ||
        hour > 23 || minute > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return fromTm(tm);
}

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

double Calendar::now() { return Clock::shared().wallTime(); }

std::optional<double> Calendar::dateFromDayMonthYearString(std::string_view text) {
    // "dd-MM-yyyy HH:mm"
    int day, month, year, hour, minute;
    // The size test comes first and keeps the fixed positions after it inside the text.
    if (text.size() != 16 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
    if (!readDigits(text, 0, 2, day) || !readDigits(text, 3, 2, month) || !readDigits(text, 6, 4, year) ||
        !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute))
        return std::nullopt;
    return localDate(year, month, day, hour, minute);
}

double Calendar::dateFromComponents(const DateComponents& c) {
    // The first of the month, carried over when the month is out of range.
    std::tm first{};
    first.tm_year = c.year - 1900;
    first.tm_mon = c.month - 1;
    first.tm_mday = 1;
    // Noon keeps the first of the month clear of clock changes around midnight.
    first.tm_hour = 12;
    first.tm_isdst = -1;
    // Called for its effect on first: it carries the month and year into range and fills in
    // tm_wday.
    std::mktime(&first);
    int target = c.weekday - 1;  // 0 is Sunday, as tm_wday
    // Days from the 1st to the first wanted weekday, 0 to 6. If the month starts on a Wednesday
    // (3) and Sunday (0) is wanted, -3 becomes 4, so the first Sunday is the 5th and the second
    // the 12th.
    int offset = ((target - first.tm_wday) % 7 + 7) % 7;
    std::tm tm{};
    tm.tm_year = first.tm_year;
    tm.tm_mon = first.tm_mon;
    tm.tm_mday = 1 + offset + (c.weekdayOrdinal - 1) * 7;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    return fromTm(tm);
}

int Calendar::yearOfDate(double secondsSince1970) { return localTm(secondsSince1970).tm_year + 1900; }

double Calendar::dateByAddingMonths(double secondsSince1970, int months) {
    std::tm tm = localTm(secondsSince1970);
    int total = tm.tm_mon + months;
    // Division must round down for negative totals: January minus one month gives total -1, so one
    // year back and month0 11; -12 gives one year back and month0 0.
    int year = tm.tm_year + 1900 + (total >= 0 ? total / 12 : -((11 - total) / 12));
    int month0 = ((total % 12) + 12) % 12;
    tm.tm_year = year - 1900;
    tm.tm_mon = month0;
    // Without the clamp mktime would carry 31 February into March.
    if (tm.tm_mday > daysInMonth(year, month0)) tm.tm_mday = daysInMonth(year, month0);
    double fraction = secondsSince1970 - std::floor(secondsSince1970);
    return fromTm(tm) + fraction;
}

std::optional<double> Calendar::dateFromYearMonthDayString(std::string_view text) {
    // "yyyy-MM-dd HH:mm"
    int day, month, year, hour, minute;
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day) ||
        !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute))
        return std::nullopt;
    return localDate(year, month, day, hour, minute);
}

std::string Calendar::mediumDateString(double secondsSince1970) {
    std::tm tm = localTm(secondsSince1970);
    return std::string(kMonthNames[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + ", " +
           std::to_string(tm.tm_year + 1900);
}

std::optional<double> Calendar::dateFromMediumDateString(std::string_view text) {
    // "MMM d, yyyy"
    if (text.size() < 11 || text.size() > 12 || text[3] != ' ') return std::nullopt;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (text.substr(0, 3) == kMonthNames[i]) month = i + 1;
    const size_t comma = text.find(',', 4);
    // Exactly a space and four digits must follow the comma: in "Dec 7, 2026" it stands at 5 and
    // the length is 11.
    if (month == 0 || comma == std::string_view::npos || comma + 6 != text.size() || text[comma + 1] != ' ')
        return std::nullopt;
    int day, year;
    if (!readDigits(text, 4, comma - 4, day) || comma - 4 < 1 || comma - 4 > 2 || !readDigits(text, comma + 2, 4, year))
        return std::nullopt;
    return localDate(year, month, day, 0, 0);
}

long Calendar::daysWithinEraFromDateToDate(double from, double to) {
    const std::tm a = localTm(from), b = localTm(to);
    // Subtracts day numbers, not seconds, so 23:59 to 00:01 the next day counts as 1 and days of
    // 23 or 25 hours do not matter.
    return daysFromCivil(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday) - daysFromCivil(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday);
}

std::string Calendar::localDateString(double secondsSince1970) {
    std::tm tm = localTm(secondsSince1970);
    char buf[64];
    // A result of 0 means the text did not fit and buf is unspecified.
    if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &tm) == 0) return "";
    return buf;
}
