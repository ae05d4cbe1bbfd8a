#pragma once

#include <string>

// One row of the media list: column 0 the camera file name, column 1 the size in decimal
// megabytes as text, column 2 the camera date text, and column 3, not shown, the file's size in
// bytes as the listing's header request gave it ("" when it gave none). The shown size is
// rounded to a tenth of a megabyte; the import needs the exact count to tell a whole file.
struct MediaListRow {
    std::string name;
    std::string sizeText;
    std::string dateText;
    std::string byteCount;
};

inline constexpr int kMediaListByteCount = 3;
