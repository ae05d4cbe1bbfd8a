#pragma once

// Days on which the clocks of a few time zones changed, with the moment each local clock reading
// of those days stands for: the daylight-saving changes of 2016, and zones that moved their
// standard time, whose readings before and after a change are both "standard time" (no
// daylight-saving flag tells them apart). The tests that use it run once per zone: the process's
// zone is the one TZ names (tests/CMakeLists.txt registers them so). The expected moments and
// read-backs here come from the zone database (zdump), not from the code under test; the local
// fields of a moment are read with the C library, apart from the toolkit the code uses.

#include "platform/core/Date.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const Date& date, std::ostream* out) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(),
                  date.Day(), date.Hour(), date.Minute(), date.Second());
    *out << text;
}

struct ClockReading {
    const char* name;
    Date local;     // what the camera's date says, taken as the local clock
    Date utc;       // the moment it stands for
    Date readsBack; // the local clock at that moment: the reading itself unless the clocks skip it
};

struct ZoneClockChanges {
    const char* zone;
    std::vector<ClockReading> readings;
};

inline const std::vector<ZoneClockChanges>& zoneClockChanges() {
    static const std::vector<ZoneClockChanges> zones = {
        // Clocks go 02:00 EST -> 03:00 EDT on 13 March, 02:00 EDT -> 01:00 EST on 6 November.
        {"America/New_York",
         {
             {"spring day, afternoon",
              {2016, 3, 13, 14, 3, 7},
              {2016, 3, 13, 18, 3, 7},
              {2016, 3, 13, 14, 3, 7}},
             {"spring day, last second before the change",
              {2016, 3, 13, 1, 59, 59},
              {2016, 3, 13, 6, 59, 59},
              {2016, 3, 13, 1, 59, 59}},
             {"spring day, skipped: read with the offset before the change",
              {2016, 3, 13, 2, 30, 0},
              {2016, 3, 13, 7, 30, 0},
              {2016, 3, 13, 3, 30, 0}},
             {"spring day, first reading after the change",
              {2016, 3, 13, 3, 0, 0},
              {2016, 3, 13, 7, 0, 0},
              {2016, 3, 13, 3, 0, 0}},
             {"spring day, last second",
              {2016, 3, 13, 23, 59, 59},
              {2016, 3, 14, 3, 59, 59},
              {2016, 3, 13, 23, 59, 59}},
             {"spring day, hour 38 of the day before",
              {2016, 3, 12, 38, 3, 7},
              {2016, 3, 13, 18, 3, 7},
              {2016, 3, 13, 14, 3, 7}},
             {"autumn day, afternoon",
              {2016, 11, 6, 15, 0, 0},
              {2016, 11, 6, 20, 0, 0},
              {2016, 11, 6, 15, 0, 0}},
             {"autumn day, shown twice: the first time",
              {2016, 11, 6, 1, 30, 0},
              {2016, 11, 6, 5, 30, 0},
              {2016, 11, 6, 1, 30, 0}},
             {"autumn day, last second shown twice",
              {2016, 11, 6, 1, 59, 59},
              {2016, 11, 6, 5, 59, 59},
              {2016, 11, 6, 1, 59, 59}},
             {"autumn day, first reading after the repeat",
              {2016, 11, 6, 2, 0, 0},
              {2016, 11, 6, 7, 0, 0},
              {2016, 11, 6, 2, 0, 0}},
             {"autumn day, second 60",
              {2016, 11, 6, 14, 59, 60},
              {2016, 11, 6, 20, 0, 0},
              {2016, 11, 6, 15, 0, 0}},
         }},
        // Clocks go 02:00 CET -> 03:00 CEST on 27 March, 03:00 CEST -> 02:00 CET on 30 October.
        {"Europe/Berlin",
         {
             {"spring day, afternoon",
              {2016, 3, 27, 14, 3, 7},
              {2016, 3, 27, 12, 3, 7},
              {2016, 3, 27, 14, 3, 7}},
             {"spring day, skipped: read with the offset before the change",
              {2016, 3, 27, 2, 30, 0},
              {2016, 3, 27, 1, 30, 0},
              {2016, 3, 27, 3, 30, 0}},
             {"spring day, first reading after the change",
              {2016, 3, 27, 3, 0, 0},
              {2016, 3, 27, 1, 0, 0},
              {2016, 3, 27, 3, 0, 0}},
             {"autumn day, afternoon",
              {2016, 10, 30, 15, 0, 0},
              {2016, 10, 30, 14, 0, 0},
              {2016, 10, 30, 15, 0, 0}},
             {"autumn day, shown twice: the first time",
              {2016, 10, 30, 2, 30, 0},
              {2016, 10, 30, 0, 30, 0},
              {2016, 10, 30, 2, 30, 0}},
             {"autumn day, first reading after the repeat",
              {2016, 10, 30, 3, 0, 0},
              {2016, 10, 30, 2, 0, 0},
              {2016, 10, 30, 3, 0, 0}},
         }},
        // Half an hour: 02:00 +11 -> 01:30 +1030 on 3 April, 02:00 +1030 -> 02:30 +11 on
        // 2 October.
        {"Australia/Lord_Howe",
         {
             {"autumn day, afternoon",
              {2016, 4, 3, 14, 0, 0},
              {2016, 4, 3, 3, 30, 0},
              {2016, 4, 3, 14, 0, 0}},
             {"autumn day, before the repeat",
              {2016, 4, 3, 1, 29, 59},
              {2016, 4, 2, 14, 29, 59},
              {2016, 4, 3, 1, 29, 59}},
             {"autumn day, shown twice: the first time",
              {2016, 4, 3, 1, 45, 0},
              {2016, 4, 2, 14, 45, 0},
              {2016, 4, 3, 1, 45, 0}},
             {"autumn day, first reading after the repeat",
              {2016, 4, 3, 2, 0, 0},
              {2016, 4, 2, 15, 30, 0},
              {2016, 4, 3, 2, 0, 0}},
             {"spring day, afternoon",
              {2016, 10, 2, 14, 0, 0},
              {2016, 10, 2, 3, 0, 0},
              {2016, 10, 2, 14, 0, 0}},
             {"spring day, skipped: read with the offset before the change",
              {2016, 10, 2, 2, 15, 0},
              {2016, 10, 1, 15, 45, 0},
              {2016, 10, 2, 2, 45, 0}},
             {"spring day, first reading after the change",
              {2016, 10, 2, 2, 30, 0},
              {2016, 10, 1, 15, 30, 0},
              {2016, 10, 2, 2, 30, 0}},
         }},
        // Standard time moved back: 02:00 +04 -> 01:00 +03 on 26 October 2014; forward: 02:00
        // +03 -> 03:00 +04 on 27 March 2011.
        {"Europe/Moscow",
         {
             {"autumn day, afternoon",
              {2014, 10, 26, 15, 0, 0},
              {2014, 10, 26, 12, 0, 0},
              {2014, 10, 26, 15, 0, 0}},
             {"autumn day, before the repeat",
              {2014, 10, 26, 0, 59, 59},
              {2014, 10, 25, 20, 59, 59},
              {2014, 10, 26, 0, 59, 59}},
             {"autumn day, shown twice: the first time",
              {2014, 10, 26, 1, 30, 0},
              {2014, 10, 25, 21, 30, 0},
              {2014, 10, 26, 1, 30, 0}},
             {"autumn day, last second shown twice",
              {2014, 10, 26, 1, 59, 59},
              {2014, 10, 25, 21, 59, 59},
              {2014, 10, 26, 1, 59, 59}},
             {"autumn day, first reading after the repeat",
              {2014, 10, 26, 2, 0, 0},
              {2014, 10, 25, 23, 0, 0},
              {2014, 10, 26, 2, 0, 0}},
             {"spring day, skipped: read with the offset before the change",
              {2011, 3, 27, 2, 30, 0},
              {2011, 3, 26, 23, 30, 0},
              {2011, 3, 27, 3, 30, 0}},
             {"spring day, first reading after the change",
              {2011, 3, 27, 3, 0, 0},
              {2011, 3, 26, 23, 0, 0},
              {2011, 3, 27, 3, 0, 0}},
         }},
        // Half an hour back: 03:00 -04 -> 02:30 -0430 on 9 December 2007; forward again: 02:30
        // -0430 -> 03:00 -04 on 1 May 2016.
        {"America/Caracas",
         {
             {"day moved back, afternoon",
              {2007, 12, 9, 15, 0, 0},
              {2007, 12, 9, 19, 30, 0},
              {2007, 12, 9, 15, 0, 0}},
             {"day moved back, before the repeat",
              {2007, 12, 9, 2, 29, 59},
              {2007, 12, 9, 6, 29, 59},
              {2007, 12, 9, 2, 29, 59}},
             {"day moved back, shown twice: the first time",
              {2007, 12, 9, 2, 30, 0},
              {2007, 12, 9, 6, 30, 0},
              {2007, 12, 9, 2, 30, 0}},
             {"day moved back, last second shown twice",
              {2007, 12, 9, 2, 59, 59},
              {2007, 12, 9, 6, 59, 59},
              {2007, 12, 9, 2, 59, 59}},
             {"day moved back, first reading after the repeat",
              {2007, 12, 9, 3, 0, 0},
              {2007, 12, 9, 7, 30, 0},
              {2007, 12, 9, 3, 0, 0}},
             {"day moved forward, skipped: read with the offset before the change",
              {2016, 5, 1, 2, 45, 0},
              {2016, 5, 1, 7, 15, 0},
              {2016, 5, 1, 3, 15, 0}},
             {"day moved forward, first reading after the change",
              {2016, 5, 1, 3, 0, 0},
              {2016, 5, 1, 7, 0, 0},
              {2016, 5, 1, 3, 0, 0}},
         }},
        // Half an hour back at midnight: 24:00 +09 -> 23:30 +0830 on 14 August 2015; forward
        // again: 23:30 +0830 -> 24:00 +09 on 4 May 2018.
        {"Asia/Pyongyang",
         {
             {"day moved back, morning",
              {2015, 8, 14, 10, 0, 0},
              {2015, 8, 14, 1, 0, 0},
              {2015, 8, 14, 10, 0, 0}},
             {"day moved back, before the repeat",
              {2015, 8, 14, 23, 29, 59},
              {2015, 8, 14, 14, 29, 59},
              {2015, 8, 14, 23, 29, 59}},
             {"day moved back, shown twice: the first time",
              {2015, 8, 14, 23, 30, 0},
              {2015, 8, 14, 14, 30, 0},
              {2015, 8, 14, 23, 30, 0}},
             {"day moved back, last second shown twice",
              {2015, 8, 14, 23, 59, 59},
              {2015, 8, 14, 14, 59, 59},
              {2015, 8, 14, 23, 59, 59}},
             {"day moved back, next day's first reading",
              {2015, 8, 15, 0, 0, 0},
              {2015, 8, 14, 15, 30, 0},
              {2015, 8, 15, 0, 0, 0}},
             {"day moved forward, skipped: read with the offset before the change",
              {2018, 5, 4, 23, 45, 0},
              {2018, 5, 4, 15, 15, 0},
              {2018, 5, 5, 0, 15, 0}},
             {"day moved forward, next day's first reading",
              {2018, 5, 5, 0, 0, 0},
              {2018, 5, 4, 15, 0, 0},
              {2018, 5, 5, 0, 0, 0}},
         }},
        // No change: the other zones' change-day readings are what they say.
        {"UTC",
         {
             {"New York's spring day, afternoon",
              {2016, 3, 13, 14, 3, 7},
              {2016, 3, 13, 14, 3, 7},
              {2016, 3, 13, 14, 3, 7}},
             {"New York's skipped reading",
              {2016, 3, 13, 2, 30, 0},
              {2016, 3, 13, 2, 30, 0},
              {2016, 3, 13, 2, 30, 0}},
             {"New York's autumn day, afternoon",
              {2016, 11, 6, 15, 0, 0},
              {2016, 11, 6, 15, 0, 0},
              {2016, 11, 6, 15, 0, 0}},
             {"Berlin's repeated reading",
              {2016, 10, 30, 2, 30, 0},
              {2016, 10, 30, 2, 30, 0},
              {2016, 10, 30, 2, 30, 0}},
         }},
    };
    return zones;
}

// The readings of the zone TZ names; null when TZ is unset or names a zone not listed.
inline const ZoneClockChanges* clockChangesOfThisProcess() {
    const char* zone = std::getenv("TZ");
    for (const auto& entry : zoneClockChanges()) {
        if (zone && std::string(zone) == entry.zone) {
            return &entry;
        }
    }
    return nullptr;
}

inline std::int64_t utcSeconds(const Date& date) {
    std::tm fields{};
    fields.tm_year = date.Year() - 1900;
    fields.tm_mon = date.Month() - 1;
    fields.tm_mday = date.Day();
    fields.tm_hour = date.Hour();
    fields.tm_min = date.Minute();
    fields.tm_sec = date.Second();
    return ::timegm(&fields);
}

inline Date localFieldsOf(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm fields{};
    ::localtime_r(&moment, &fields);
    return Date(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                fields.tm_min, fields.tm_sec);
}
