#include "browser/ListingSizeTotal.h"

#include "common/SizeSummary.h"
#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <vector>

double ListingSizeTotal::afterAppending(const Rows& rows) {
    const int newest = rows.count - 1;
    // Nothing but the new row since the listing's last change: the row that was newest until
    // now joins the older ones, as it reads now. Added in row order, the total comes out the
    // same to the last bit as reading every row again.
    if (m_olderCount >= 0 && rows.changeCount == m_changeCount + 1 && newest == m_olderCount + 1) {
        m_older += CDbl(rows.sizeText(m_olderCount));
    } else {
        std::vector<std::string> older;
        older.reserve(static_cast<std::size_t>(std::max(newest, 0)));
        for (int row = 0; row < newest; ++row) {
            older.push_back(rows.sizeText(row));
        }
        m_older = sizeTotal(older);
    }
    m_olderCount = newest;
    m_changeCount = rows.changeCount;
    return newest < 0 ? m_older : m_older + CDbl(rows.sizeText(newest));
}

void ListingSizeTotal::afterChangingNewest(std::uint64_t changeCount) {
    m_changeCount = changeCount;
}
