/*
 * Checks how a camera's Last-Modified text becomes a date. cameraDateText keeps the first 25
 * characters, and parseCameraDateText reads the date fields back out of that text. The zone tests
 * then check that a parsed date stands for the moment the camera meant in the process's time zone.
 * They use the change-day readings listed in ClockChanges.h for the zone that TZ names, and they
 * fail when that zone is not listed.
 */
#include "common/CameraDateText.h"

#include "support/ClockChanges.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// 25 characters cut " GMT" from a full header; shorter text is kept whole.
TEST(CameraDateText, FirstTwentyFiveCharactersOfLastModified) {
    EXPECT_EQ(cameraDateText("Tue, 05 Jan 2016 14:03:07 GMT"), "Tue, 05 Jan 2016 14:03:07");
    EXPECT_EQ(cameraDateText("Tue, 05 Jan 2016"), "Tue, 05 Jan 2016");
    EXPECT_EQ(cameraDateText(""), "");
}

// Fields are read at positions counted from the end, so a one-digit day parses the same as "05".
// Short text such as "14:03" gives year 14, day 3, hour 14, minute 14 and second 3. The month is
// found by name in any letter case. When two names appear, the earlier month of the calendar wins,
// so "Dec" with "Jan" gives 1 and a weekday reading "Mar" gives 3.
TEST(CameraDateText, Parse) {
    const struct {
        const char* name;
        std::string text;
        Date expected;
    } cases[] = {
        {"RFC 1123 date", "Tue, 05 Jan 2016 14:03:07", {2016, 1, 5, 14, 3, 7}},
        {"month in capitals", "Sat, 31 DEC 2022 23:59:59", {2022, 12, 31, 23, 59, 59}},
        {"no month gives 0", "Tue, 05 xxx 2016 14:03:07", {2016, 0, 5, 14, 3, 7}},
        {"two months: the earlier of the calendar",
         "Mon, 01 Dec 2016 Jan:00:0",
         {2016, 1, 1, 0, 0, 0}},
        {"weekday holding a month name", "Mar, 05 Oct 2016 14:03:07", {2016, 3, 5, 14, 3, 7}},
        {"empty text", "", {0, 0, 0, 0, 0, 0}},
        {"month in lower case", "tue, 05 jan 2016 14:03:07", {2016, 1, 5, 14, 3, 7}},
        {"one-digit day: the positions counted from the end still hold",
         "Tue, 5 Jan 2016 14:03:07",
         {2016, 1, 5, 14, 3, 7}},
        {"short text: every field read from what there is", "14:03", {14, 0, 3, 14, 14, 3}},
        {"Last-Modified header cut to 25 characters keeps its seconds",
         "Sun, 19 May 2013 01:29:17",
         {2013, 5, 19, 1, 29, 17}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseCameraDateText(c.text), c.expected) << c.name;
    }
}

// The camera's texts of the days the clocks change, as the import stamps them: the clock
// reading the text shows is the local clock reading of the moment stamped.
TEST(CameraDateTextInZone, TextOfAChangeDayIsThatLocalClockReading) {
    const struct {
        const char* zone;
        std::string text;
        Date readsBack;
    } cases[] = {
        {"America/New_York", "Sun, 13 Mar 2016 14:03:07", {2016, 3, 13, 14, 3, 7}},
        {"America/New_York", "Sun, 06 Nov 2016 15:00:00", {2016, 11, 6, 15, 0, 0}},
        {"Europe/Berlin", "Sun, 27 Mar 2016 14:03:07", {2016, 3, 27, 14, 3, 7}},
        {"Europe/Berlin", "Sun, 30 Oct 2016 15:00:00", {2016, 10, 30, 15, 0, 0}},
        {"Australia/Lord_Howe", "Sun, 03 Apr 2016 14:00:00", {2016, 4, 3, 14, 0, 0}},
        {"Australia/Lord_Howe", "Sun, 02 Oct 2016 14:00:00", {2016, 10, 2, 14, 0, 0}},
        {"Europe/Moscow", "Sun, 26 Oct 2014 15:00:00", {2014, 10, 26, 15, 0, 0}},
        {"America/Caracas", "Sun, 09 Dec 2007 15:00:00", {2007, 12, 9, 15, 0, 0}},
        {"Asia/Pyongyang", "Fri, 14 Aug 2015 10:00:00", {2015, 8, 14, 10, 0, 0}},
        {"UTC", "Sun, 13 Mar 2016 14:03:07", {2016, 3, 13, 14, 3, 7}},
    };
    // Yields the change-day table of the zone TZ names; null means that zone has no entry.
    const ZoneClockChanges* zone = clockChangesOfThisProcess();
    ASSERT_NE(zone, nullptr) << "TZ names no zone listed in ClockChanges.h";
    int checked = 0;
    for (const auto& c : cases) {
        // Only the cases of the current zone run, and the check after the loop fails if there were
        // none.
        if (std::string(c.zone) == zone->zone) {
            const Date parsed = parseCameraDateText(c.text);
            // Converting the parsed moment back to local fields must give the reading the text
            // shows, so the parse treats the text as local time even on days the clocks change.
            EXPECT_EQ(localFieldsOf(parsed.secondsSinceEpoch()), c.readsBack) << c.text;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no text for " << zone->zone;
}

// The camera's text of each reading of the zone's change days, as the camera writes it, stamps
// the moment that reading stands for: a reading shown twice took its second occurrence where
// the zone's offset changed without daylight saving time on either side.
TEST(CameraDateTextInZone, TextOfEachChangeDayReadingStampsItsMoment) {
    static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const ZoneClockChanges* zone = clockChangesOfThisProcess();
    ASSERT_NE(zone, nullptr) << "TZ names no zone listed in ClockChanges.h";
    for (const auto& c : zone->readings) {
        // The weekday comes from UTC midnight of the local calendar date, since a calendar date's
        // weekday does not depend on the zone; tm_wday indexes kWeekdays from Sunday.
        const auto day = static_cast<std::time_t>(
            utcSeconds(Date(c.local.Year(), c.local.Month(), c.local.Day())));
        std::tm fields{};
        ::gmtime_r(&day, &fields);
        char text[64];
        // This builds the camera's own notation, for example "Sun, 13 Mar 2016 14:03:07".
        std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d",
                      kWeekdays[fields.tm_wday], c.local.Day(), kMonths[c.local.Month() - 1],
                      c.local.Year(), c.local.Hour(), c.local.Minute(), c.local.Second());
        // Each reading must parse to the UTC moment the table lists for it, which decides which
        // occurrence a reading shown twice stands for.
        EXPECT_EQ(parseCameraDateText(text).secondsSinceEpoch(), utcSeconds(c.utc))
            << c.name << ": " << text;
    }
}

} // namespace
