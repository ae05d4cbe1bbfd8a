#pragma once

#include <cstdint>

// A local date and time held as its six fields. Setting a field changes only that field: the
// fields are brought into the calendar only when the date is turned into a moment, so setting
// year, month and day one by one on the 31st of a month gives exactly the values set (no jump
// into the next month half-way).
class Date {
public:
    // The current local date and time.
    Date();
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }
    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }
    int Second() const { return m_second; }
    void setYear(int year) { m_year = year; }
    void setMonth(int month) { m_month = month; }
    void setDay(int day) { m_day = day; }
    void setHour(int hour) { m_hour = hour; }
    void setMinute(int minute) { m_minute = minute; }
    void setSecond(int second) { m_second = second; }

    // Seconds since 1970-01-01 00:00:00 UTC of the fields taken as a local date and time, as the
    // local clock shows it (also on the days the clocks change; see Date.cpp for a reading they
    // skip or show twice). Fields outside the calendar carry over the way a clock does: month 0
    // is December of the year before, day 0 the last day of the month before, second 60 the
    // next minute.
    std::int64_t secondsSinceEpoch() const;
    static Date fromSecondsSinceEpoch(std::int64_t seconds);

    bool operator==(const Date&) const = default;

private:
    // The fields carried into the calendar, as seconds since 1970-01-01 00:00:00 on a clock
    // that never changes.
    std::int64_t wallClockSeconds() const;

    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
