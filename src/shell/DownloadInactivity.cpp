/*
 * Returns the shortened limit set through the testing seam when one is present, and the fixed 30
 * seconds otherwise.
 */
#include "shell/DownloadInactivity.h"

namespace {
constexpr std::chrono::milliseconds kDownloadInactivityLimit = std::chrono::seconds(30);

std::optional<std::chrono::milliseconds>& shortened() {
    static std::optional<std::chrono::milliseconds> limit;
    return limit;
}
} // namespace

std::chrono::milliseconds downloadInactivityLimit() {
    return shortened().value_or(kDownloadInactivityLimit);
}

void testing_seam::setDownloadInactivityLimit(std::optional<std::chrono::milliseconds> limit) {
    shortened() = limit;
}
