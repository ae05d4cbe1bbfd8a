#include "platform/core/Date.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// The Gregorian calendar repeats every 400 years (146097 days): any year is brought into the
// range the standard library's calendar holds.
std::int64_t daysToFirstOfMonth(std::int64_t year, int month) {
    const std::int64_t cycles = floorDivide(year, 400);
    const auto yearInCycle = static_cast<int>(year - cycles * 400);
    const std::chrono::sys_days first =
        std::chrono::year(yearInCycle) / std::chrono::month(static_cast<unsigned>(month)) / 1;
    return first.time_since_epoch().count() + cycles * 146097;
}

// Local time, like every file system's dates, holds the years 1 to 9999 at most; a year field
// read from a camera's garbage (a billion) is brought to the nearest end of that range.
const std::int64_t kEarliestWallClock = daysToFirstOfMonth(1, 1) * kSecondsPerDay;
const std::int64_t kLatestWallClock = daysToFirstOfMonth(10000, 1) * kSecondsPerDay - 1;

// The local clock's offset at a moment: its reading then, taken as a UTC reading, less the
// moment. QDateTime's offsetFromUtc() cannot serve: it works the offset back from the reading,
// which names either offset when a zone moved its clock back without daylight saving time
// (Moscow on 26 October 2014), both readings being "standard time".
std::int64_t offsetFromUtcAt(std::int64_t moment) {
    const auto when = static_cast<std::time_t>(moment);
    std::tm fields{};
    // As QDateTime does before each reading: the zone is the one TZ names now.
    ::tzset();
    if (::localtime_r(&when, &fields) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(::timegm(&fields)) - moment;
}

} // namespace

Date::Date()
    : Date(fromSecondsSinceEpoch(QDateTime::currentSecsSinceEpoch())) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : m_year(year)
    , m_month(month)
    , m_day(day)
    , m_hour(hour)
    , m_minute(minute)
    , m_second(second) {}

std::int64_t Date::wallClockSeconds() const {
    const std::int64_t months = static_cast<std::int64_t>(m_year) * 12 + (m_month - 1);
    const std::int64_t year = floorDivide(months, 12);
    const auto month = static_cast<int>(months - year * 12 + 1);
    const std::int64_t days = daysToFirstOfMonth(year, month) + (m_day - 1);
    const std::int64_t seconds = days * kSecondsPerDay + static_cast<std::int64_t>(m_hour) * 3600 +
                                 static_cast<std::int64_t>(m_minute) * 60 + m_second;
    return std::clamp(seconds, kEarliestWallClock, kLatestWallClock);
}

// The fields are a reading of the local clock, not an amount of time since midnight: on the day
// the clocks change, 14:03 is 14:03 as the clock shows it. The moment is the one whose local
// offset turns it into that reading. A reading the clocks skip (02:30 when New York springs
// from 02:00 to 03:00) is taken with the offset in force before the change, so it lands as far
// past the change as it lay past the skipped hour's start (03:30). A reading the clocks show
// twice (01:30 when New York falls back from 02:00 to 01:00) is its first occurrence, before
// the change. iCalendar (RFC 5545) resolves both the same way.
std::int64_t Date::secondsSinceEpoch() const {
    const std::int64_t wall = wallClockSeconds();
    // No zone changes its clocks twice within two days, and no offset reaches a day: the
    // offsets a day either side are the ones in force before and after any change near the
    // reading.
    const std::int64_t before = offsetFromUtcAt(wall - kSecondsPerDay);
    const std::int64_t after = offsetFromUtcAt(wall + kSecondsPerDay);
    const std::int64_t ahead = std::max(before, after);
    const std::int64_t behind = std::min(before, after);
    // The larger offset gives the earlier moment: tried first, it picks the first occurrence.
    for (const std::int64_t offset : {ahead, behind}) {
        if (offsetFromUtcAt(wall - offset) == offset) {
            return wall - offset;
        }
    }
    // Skipped: the moment the larger offset would give lies before the change.
    return wall - offsetFromUtcAt(wall - ahead);
}

Date Date::fromSecondsSinceEpoch(std::int64_t seconds) {
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    const QDate date = moment.date();
    const QTime time = moment.time();
    return Date(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}
