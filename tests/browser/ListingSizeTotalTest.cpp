#include "browser/ListingSizeTotal.h"

#include "browser/ListingParse.h"
#include "common/SizeSummary.h"
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The media list's size column as the listing and other handlers change it, with the reads of
// its cells counted.
class SizeColumn {
public:
    // The listing's steps for one file: append the plain size, take the total, show it rounded.
    double list(ListingSizeTotal& total, double megabytes) {
        change([&] { m_texts.push_back(plainSizeText(megabytes)); });
        const double sum = total.afterAppending(rows());
        change([&] { m_texts.back() = shownSizeText(m_texts.back()); });
        total.afterChangingNewest(m_changes);
        return sum;
    }
    void change(const std::function<void()>& edit) {
        edit();
        ++m_changes;
    }
    std::vector<std::string>& texts() { return m_texts; }
    // The total as a full read of the rows gives it, right after an append.
    double expectedAfterAppending(double megabytes) const {
        std::vector<std::string> texts = m_texts;
        texts.push_back(plainSizeText(megabytes));
        return sizeTotal(texts);
    }
    long reads = 0;

private:
    ListingSizeTotal::Rows rows() {
        return {static_cast<int>(m_texts.size()), m_changes, [this](int row) {
                    ++reads;
                    return m_texts.at(static_cast<std::size_t>(row));
                }};
    }
    std::vector<std::string> m_texts;
    std::uint64_t m_changes = 0;
};

class ListingSizeTotalTest : public testing::Test {
protected:
    void SetUp() override { testing_seam::setLocale("en_US"); }
    void TearDown() override { testing_seam::setLocale({}); }

    // Sizes whose rounding matters: most are not a whole tenth.
    static double megabytes(int i) { return (i * 7919 % 100003) / 1000.0 + 0.04; }
};

// Reading every row after each new one made a large folder's listing cost time in the square of
// its size; the total must read each row a bounded number of times and still equal, to the last
// bit, the sum a full read in row order gives.
TEST_F(ListingSizeTotalTest, ReadsEachRowOnceAndEqualsAFullRead) {
    constexpr int kRows = 2000;
    SizeColumn column;
    ListingSizeTotal total;
    for (int i = 0; i < kRows; ++i) {
        const double expected = column.expectedAfterAppending(megabytes(i));
        ASSERT_EQ(column.list(total, megabytes(i)), expected) << "row " << i;
    }
    EXPECT_LE(column.reads, 2L * kRows);
}

TEST_F(ListingSizeTotalTest, RowsChangedByOthersAreReadAgain) {
    const struct {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
    } cases[] = {
        {"sorted",
         [](auto& t) {
             std::sort(t.begin(), t.end());
         }},
        {"reversed",
         [](auto& t) {
             std::reverse(t.begin(), t.end());
         }},
        {"an older size rewritten",
         [](auto& t) {
             t[1] = "10.0";
         }},
        {"the newest size rewritten",
         [](auto& t) {
             t.back() = "20.0";
         }},
        {"a row removed",
         [](auto& t) {
             t.erase(t.begin() + 2);
         }},
        {"a row added",
         [](auto& t) {
             t.push_back("3.3");
         }},
        {"emptied",
         [](auto& t) {
             t.clear();
         }},
        {"the same text written again",
         [](auto& t) {
             t[0] = std::string(t[0]);
         }},
    };
    for (const auto& c : cases) {
        SizeColumn column;
        ListingSizeTotal total;
        for (int i = 0; i < 5; ++i) {
            column.list(total, megabytes(i));
        }
        column.change([&] { c.change(column.texts()); });
        for (int i = 5; i < 8; ++i) {
            const double expected = column.expectedAfterAppending(megabytes(i));
            EXPECT_EQ(column.list(total, megabytes(i)), expected) << c.name << ", row " << i;
        }
    }
}

} // namespace
