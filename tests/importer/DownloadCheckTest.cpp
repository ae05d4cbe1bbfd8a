/*
 * Checks two importer helpers table by table: incompleteReason, which names why a downloaded file
 * is not whole (empty when it is), and listedSizeOf, which reads a listing cell as a byte count.
 */
#include "importer/DownloadCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Marks an unknown value: in a size case's first slot it means no file was left on disk, in its
// third that the listing gave no size.
constexpr std::optional<std::int64_t> kNone = std::nullopt;

// The cases show the order of checks: a missing file wins over all, then bytes short of the
// answer's length, then a size unlike the listing's, and with neither length nor listing nothing
// passes, not even zero bytes.
TEST(DownloadCheck, FileIsWholeOnlyWhenItMatchesEverySizeKnownForIt) {
    const struct {
        const char* name;
        DownloadSizes sizes;
        std::string reason;
    } cases[] = {
        {"the answer's length and the listing's", {48665, 48665, 48665}, ""},
        {"the answer's length, the listing had none", {48665, 48665, kNone}, ""},
        {"no length, the listing's size reached", {48665, 0, 48665}, ""},
        {"an empty file as listed", {0, 0, 0}, ""},
        {"closed before the answer's length", {20000, 48665, 48665}, "connection lost"},
        {"closed before the length, the listing had none",
         {20000, 48665, kNone},
         "connection lost"},
        // A camera that stops halfway, with no length, ends its answer as a whole one does.
        {"no length, closed halfway", {20000, 0, 48665}, "shorter than listed"},
        {"an answer's length below the listed size",
         {800000, 800000, 1600000},
         "shorter than listed"},
        {"an answer's length above the listed size",
         {1700000, 1700000, 1600000},
         "longer than listed"},
        {"no length, more than listed", {50000, 0, 48665}, "longer than listed"},
        {"nothing to measure it by", {48665, 0, kNone}, "size unknown"},
        {"nothing at all arrived, nothing to measure by", {0, 0, kNone}, "size unknown"},
        // Its folder was deleted or moved while the body was written.
        {"no file left", {kNone, 48665, 48665}, "cannot write file"},
        {"no file left, no sizes", {kNone, 0, kNone}, "cannot write file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(incompleteReason(c.sizes), c.reason) << c.name;
    }
}

// Only plain decimal digits within int64 range parse; a sign, a space, any other character, an
// empty cell or a value past INT64_MAX give no size.
TEST(DownloadCheck, ListedSizeFromItsCell) {
    const struct {
        const char* cell;
        std::optional<std::int64_t> size;
    } cases[] = {
        {"48665", 48665},
        {"0", 0},
        {"4000000000", 4000000000},
        {"9223372036854775807", INT64_MAX},
        {"", kNone},
        {"12x", kNone},
        {"-1", kNone},
        {" 12", kNone},
        {"99999999999999999999", kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listedSizeOf(c.cell), c.size) << '"' << c.cell << '"';
    }
}

} // namespace
