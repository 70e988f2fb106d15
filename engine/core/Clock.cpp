/*
 * Turns calendar dates into seconds since 1970 and back, using integer day counts over 400-year
 * eras of 146097 days. Readings are local wall time, so SystemClock can jump when daylight saving
 * starts or ends. Parsing and formatting share the same day arithmetic, which must stay an exact
 * inverse in both directions.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too, so the year within the era stays in 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, the year within it 369 and the day of the year 306, so doe is
    // 135080 and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

double SystemClock::NowLocalSeconds() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r yields whole seconds only, so the fraction comes from the same instant and is
    // added back.
    const double fraction = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    const long long days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday));
    return static_cast<double>(days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) + fraction;
}

std::optional<double> ParseLocalDateTime(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    const std::string copy(text);
    // The final %c catches trailing text: a seventh conversion makes the count differ from 6.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return std::nullopt;
    }
    // The length test refuses unpadded forms such as "2024-1-5 1:2:3", which sscanf accepts. The
    // month is checked before DaysInMonth uses it.
    if (copy.size() != 19 || y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59 || h < 0 || mi < 0 || s < 0) {
        return std::nullopt;
    }
    return static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                               h * 3600 + mi * 60 + s);
}

std::string FormatLocalDateTime(double seconds)
{
    // Beyond ±3 million years the cast to whole seconds would overflow; NaN reads as the origin.
    constexpr double LIMIT = 1e14;
    const double usable = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -LIMIT, LIMIT);
    const auto whole = static_cast<long long>(std::floor(usable));
    long long days = whole / 86400;
    long long rest = whole % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 becomes day -1 with
    // 86399 seconds, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days (inverse of DaysFromCivil).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so day 306 gives mp 10, which is January, and d 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, rest / 3600,
                  rest % 3600 / 60, rest % 60);
    return buffer;
}

} // namespace engine
