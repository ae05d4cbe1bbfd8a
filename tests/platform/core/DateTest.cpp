#include "platform/core/Date.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Date, NewDateIsNowInLocalTime) {
    const std::time_t before = std::time(nullptr);
    const Date now;
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now.secondsSinceEpoch(), before);
    EXPECT_LE(now.secondsSinceEpoch(), after);
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(now.Year(), local.tm_year + 1900);
}

TEST(Date, SettingFieldsOneByOneKeepsEachValue) {
    // Set on the 31st, a month of 30 days must not push the day into the next month.
    Date date(2026, 3, 31, 12, 0, 0);
    date.setYear(2016);
    date.setMonth(4);
    date.setDay(30);
    date.setHour(14);
    date.setMinute(3);
    date.setSecond(7);
    EXPECT_EQ(date, Date(2016, 4, 30, 14, 3, 7));
    EXPECT_EQ(Date::fromSecondsSinceEpoch(date.secondsSinceEpoch()), date);
}

TEST(Date, FieldsOutsideTheCalendarCarryOver) {
    const struct {
        const char* name;
        Date given;
        Date moment;
    } cases[] = {
        {"month 0 is December before", Date(2016, 0, 5, 14, 3, 7), Date(2015, 12, 5, 14, 3, 7)},
        {"day 0 is the last day before", Date(2016, 3, 0), Date(2016, 2, 29)},
        {"February 30th", Date(2015, 2, 30), Date(2015, 3, 2)},
        {"second 60", Date(2016, 1, 5, 23, 59, 60), Date(2016, 1, 6, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Date::fromSecondsSinceEpoch(c.given.secondsSinceEpoch()), c.moment) << c.name;
    }
}

} // namespace
