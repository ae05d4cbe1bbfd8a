#pragma once

#include <string>
#include <string_view>

// One row of the media list: column 0 the camera file name, column 1 the size in decimal
// megabytes as text, column 2 the camera date text.
struct MediaListRow {
    std::string name;
    std::string sizeText;
    std::string dateText;
};

// The camera date text: the first 25 characters of a "Last-Modified" value, which keeps an
// RFC 1123 date up to its seconds and drops the zone ("Tue, 05 Jan 2016 14:03:07").
std::string cameraDateText(std::string_view lastModified);
