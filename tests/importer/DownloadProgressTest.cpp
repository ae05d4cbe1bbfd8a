/*
 * Pins progressPercent's rounding: the percentage is cut toward zero, so floating-point error can
 * leave it a point below the exact value, as 29 of 100 gives 28, and it is not capped at 100 when
 * more arrives than announced.
 */
#include "importer/DownloadProgress.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(DownloadProgress, WholePercentageCutTowardZero) {
    const struct {
        const char* name;
        std::int64_t received;
        std::int64_t total;
        int percent;
    } cases[] = {
        {"nothing yet", 0, 1000, 0},
        {"0.29 * 100 lies just below 29", 290, 1000, 28},
        {"29 of 100 likewise", 29, 100, 28},
        {"one byte short", 999, 1000, 99},
        {"the whole body", 1000, 1000, 100},
        {"one byte short of a 4 GiB video", 4294967295LL, 4294967296LL, 99},
        {"a whole 40 GB file", 40'000'000'000LL, 40'000'000'000LL, 100},
        {"more than announced", 2000, 1000, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progressPercent(c.received, c.total), c.percent) << c.name;
    }
}

} // namespace
