#include "platform/core/Date.h"

#include <QDateTime>

Date::Date()
    : Date(fromSecondsSinceEpoch(QDateTime::currentSecsSinceEpoch())) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : m_year(year)
    , m_month(month)
    , m_day(day)
    , m_hour(hour)
    , m_minute(minute)
    , m_second(second) {}

std::int64_t Date::secondsSinceEpoch() const {
    const QDate date = QDate(m_year, 1, 1).addMonths(m_month - 1).addDays(m_day - 1);
    const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
    const std::int64_t offset = static_cast<std::int64_t>(m_hour) * 3600 +
                                static_cast<std::int64_t>(m_minute) * 60 + m_second;
    return midnight.addSecs(offset).toSecsSinceEpoch();
}

Date Date::fromSecondsSinceEpoch(std::int64_t seconds) {
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    const QDate date = moment.date();
    const QTime time = moment.time();
    return Date(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}
