#pragma once

#include <string_view>

// The six values of the creation-date stamp read back from a camera date text. Month is 1..12,
// or 0 when the text names no month.
struct CameraDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CameraDate&) const = default;
};

// Reads "Tue, 05 Jan 2016 14:03:07" by fixed positions counted from both ends (day: the last two
// of the first seven characters; year: the first four of the last thirteen; time: the last
// eight without ":"), and the month as the first of "JAN".."DEC", in calendar order, found
// anywhere in the text with letter case ignored. Numbers are cut toward zero.
CameraDate parseCameraDateText(std::string_view text);
