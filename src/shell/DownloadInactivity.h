#pragma once

#include <chrono>
#include <optional>

// How long a download may hear nothing from the camera before it ends as a lost connection:
// as long as the thumbnail fetch waits, 30 seconds. A camera out of Wi-Fi range neither sends
// nor closes, and would otherwise hold the import forever.
std::chrono::milliseconds downloadInactivityLimit();

namespace testing_seam {
// Tests shorten the wait for a silent camera; std::nullopt restores the 30 seconds.
void setDownloadInactivityLimit(std::optional<std::chrono::milliseconds> limit);
} // namespace testing_seam
