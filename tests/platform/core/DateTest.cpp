#include "platform/core/Date.h"

#include "platform/core/FolderItem.h"
#include "support/ClockChanges.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sys/stat.h>

namespace {

// Read off the precise clock, as a new date is: time() reads a coarser one that can still show
// the last second when the date already holds the next.
std::time_t preciseNow() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

TEST(Date, NewDateIsNowInLocalTime) {
    const std::time_t before = preciseNow();
    const Date now;
    const std::time_t after = preciseNow();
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
        {"a text without a date: the calendar's first second", Date(0, 0, 0, 0, 0, 0),
         Date(1, 1, 1, 0, 0, 0)},
        {"a year of a billion: the calendar's last second", Date(1000000000, 1, 5, 14, 3, 7),
         Date(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Date::fromSecondsSinceEpoch(c.given.secondsSinceEpoch()), c.moment) << c.name;
    }
}

// The date was local midnight plus the time of day as elapsed seconds: on the days the clocks
// change, every reading after the change came out an hour (on Lord Howe half an hour) off.
TEST(DateInZone, ClockReadingsOnTheChangeDaysAreTheirLocalMoments) {
    const ZoneClockChanges* zone = clockChangesOfThisProcess();
    ASSERT_NE(zone, nullptr) << "TZ names no zone listed in ClockChanges.h";
    for (const auto& c : zone->readings) {
        const std::int64_t moment = c.local.secondsSinceEpoch();
        EXPECT_EQ(moment, utcSeconds(c.utc)) << c.name;
        EXPECT_EQ(localFieldsOf(moment), c.readsBack) << c.name;
        EXPECT_EQ(Date::fromSecondsSinceEpoch(moment), c.readsBack) << c.name;
    }
}

TEST(DateInZone, StampedFileShowsTheLocalClockReading) {
    const ZoneClockChanges* zone = clockChangesOfThisProcess();
    ASSERT_NE(zone, nullptr) << "TZ names no zone listed in ClockChanges.h";
    const TempFolder temp;
    const std::string path = temp.path("GOPR0042.MP4");
    std::ofstream(path) << "video";
    const auto item = GetFolderItem(path);
    ASSERT_TRUE(item);
    for (const auto& c : zone->readings) {
        ASSERT_TRUE(item->setCreationDate(c.local)) << c.name;
        EXPECT_EQ(item->CreationDate(), c.readsBack) << c.name;
#ifdef __linux__
        // There the creation date is the modification time.
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mtime, utcSeconds(c.utc)) << c.name;
        EXPECT_EQ(localFieldsOf(status.st_mtime), c.readsBack) << c.name;
#endif
    }
}

} // namespace
