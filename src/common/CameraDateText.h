#pragma once

#include "platform/core/Date.h"

#include <string>
#include <string_view>

// The camera date text: the first 25 characters of a "Last-Modified" value, which keeps an
// RFC 1123 date up to its seconds and drops the zone ("Tue, 05 Jan 2016 14:03:07").
std::string cameraDateText(std::string_view lastModified);

// Reads "Tue, 05 Jan 2016 14:03:07" by fixed positions counted from both ends (day: the last two
// of the first seven characters; year: the first four of the last thirteen; time: the last
// eight without ":"), and the month as the first of "JAN".."DEC", in calendar order, found
// anywhere in the text with letter case ignored. Numbers are cut toward zero.
// The result keeps the six values as read (month 0 included) until it is turned into a moment.
Date parseCameraDateText(std::string_view text);
