/*
 * Converts between tick counts and calendar fields, and does range-checked arithmetic on them.
 * FromCivil and Civil are inverse paths through a day count, and both work in 400-year eras of
 * 146097 days. Shifts between local and universal time take their offset from Clock.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/Clock.h"

namespace engine {

namespace {
// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the year's end.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: for 15 May, (153 * 2 + 2) / 5 gives the 61 days of
    // March and April, and 14 more make 75.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    // Moves the origin from 1970 to year 1. For 0001-01-01 the sum is 306 - 719468 + 719162 = 0.
    return daysFrom1970 + 719162;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}
}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, Kind kind) {
    // The month is tested before DaysInMonth is called, since that function uses it as an array
    // index unchecked.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * TICKS_PER_SECOND, kind);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Rebases the day count from 0001-01-01 to 0000-03-01, 306 days earlier, so that the
    // March-based arithmetic can be undone.
    const int64_t z = m_ticks / TICKS_PER_DAY - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::optional<DateTime> DateTime::AddTicks(int64_t ticks) const {
    // For a positive step, subtracting from the limit avoids an overflow that adding first could
    // cause.
    if ((ticks > 0 && m_ticks > MAX_TICKS - ticks) || (ticks < 0 && m_ticks < -ticks)) {
        return std::nullopt;
    }
    return DateTime(m_ticks + ticks, m_kind);
}

std::optional<DateTime> DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    // NaN, infinity and huge values must be refused before the cast to an integer, which is
    // undefined for them. AddTicks then makes the exact range check.
    if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(MAX_TICKS)) {
        return std::nullopt;
    }
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == Kind::UTC) return *this;
    // A time of unspecified kind is taken as local here, but as universal in ToLocalTime. If the
    // shift leaves the range, only the kind changes.
    const auto shifted = AddSeconds(-static_cast<double>(Clock::LocalUtcOffsetSeconds()));
    return shifted ? shifted->WithKind(Kind::UTC) : WithKind(Kind::UTC);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == Kind::LOCAL) return *this;
    const auto shifted = AddSeconds(static_cast<double>(Clock::LocalUtcOffsetSeconds()));
    return shifted ? shifted->WithKind(Kind::LOCAL) : WithKind(Kind::LOCAL);
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(),
                  Second());
    return buffer;
}

}  // namespace engine
