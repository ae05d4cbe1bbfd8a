/*
 * Checks the size summaries of the file list. Row size texts in megabytes are read with the
 * locale's separators and summed. The total shows in gigabytes once it passes 1000, otherwise in
 * megabytes, always with two decimals and no leading zero.
 */
#include "common/SizeSummary.h"

#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SizeSummary : public testing::Test {
protected:
    // Reading row texts and writing totals both follow the locale, so each test pins it to en_US.
    void SetUp() override { testing_seam::setLocale("en_US"); }
    // Clearing it keeps one test's locale from leaking into later tests.
    void TearDown() override { testing_seam::setLocale({}); }
};

TEST_F(SizeSummary, ListSummary) {
    const struct {
        const char* name;
        std::vector<std::string> sizes;
        std::string expected;
    } cases[] = {
        // The newest row still holds its plain text when the summary is computed.
        {"a total just above 1000 in gigabytes",
         {"500.0", "499.9", "0.36"},
         "3 files. (Approx. 1.00GB)"},
        {"exactly 1000 stays in megabytes", {"500.0", "500.0"}, "2 files. (Approx. 1,000.00MB)"},
        {"grouped row texts", {"1,234.5", "0.5"}, "2 files. (Approx. 1.24GB)"},
        {"one small file", {"0.36"}, "1 files. (Approx. .36MB)"},
        {"empty size texts count as 0", {".0", ""}, "2 files. (Approx. .00MB)"},
        {"no rows", {}, "0 files. (Approx. .00MB)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listSummary(c.sizes), c.expected) << c.name;
    }
}

TEST_F(SizeSummary, SelectionSummary) {
    // 1,000.0 + 200.0 + 34.5 = 1234.5 MB, which is over 1000, so 1.2345 GB shows as 1.23GB.
    EXPECT_EQ(selectionSummary(3, 42, {"1,000.0", "200.0", "34.5"}),
              "3 of 42 files selected. (Approx. 1.23GB)");
    EXPECT_EQ(selectionSummary(1, 2, {"1,000.0"}), "1 of 2 files selected. (Approx. 1,000.00MB)");
    EXPECT_EQ(selectionSummary(1, 1, {".4"}), "1 of 1 files selected. (Approx. .40MB)");
}

TEST_F(SizeSummary, GermanLocaleReadsItsOwnRowTexts) {
    testing_seam::setLocale("de_DE");
    EXPECT_EQ(listSummary({"500,0", "499,9", "0.36"}), "3 files. (Approx. 1,00GB)");
    // Here the dot groups thousands, so "1.234,5" is 1234.5 MB, shown as 1,23GB with a decimal
    // comma.
    EXPECT_EQ(listSummary({"1.234,5"}), "1 files. (Approx. 1,23GB)");
    EXPECT_EQ(approximateSize(999.994), "999,99MB)");
}

} // namespace
