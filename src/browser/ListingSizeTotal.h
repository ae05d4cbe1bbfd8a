#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The total of the list summary while a listing appends rows: the sum of every row's size text
// read by CDbl, in row order, as the rows read right after the newest was appended. Reading
// every row again after each new one costs a listing time in the square of its length; this
// reads each row once, when the row after it comes (until then the listing rewrites its newest
// row's size). When anyone else changed the rows meanwhile (removed, rewrote or sorted them
// while the listing waited), it reads them all again, once.
class ListingSizeTotal {
public:
    // The rows as the media list holds them: how many, their change count (one more for every
    // change, whoever made it) and the size text of a row.
    struct Rows {
        int count = 0;
        std::uint64_t changeCount = 0;
        std::function<std::string(int row)> sizeText;
    };

    // Right after the listing appended a row at the end: the total over all rows.
    double afterAppending(const Rows& rows);
    // After the listing's own change to its newest row, which the total reads again anyway.
    void afterChangingNewest(std::uint64_t changeCount);

private:
    // The rows before the newest one, added up in row order, and the list's change count then.
    double m_older = 0.0;
    int m_olderCount = -1;
    std::uint64_t m_changeCount = 0;
};
