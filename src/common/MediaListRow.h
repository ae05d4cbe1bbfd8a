#pragma once

#include <string>

// One row of the media list: column 0 the camera file name, column 1 the size in decimal
// megabytes as text, column 2 the camera date text.
struct MediaListRow {
    std::string name;
    std::string sizeText;
    std::string dateText;
};
