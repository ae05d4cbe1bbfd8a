#include "importer/DownloadProgress.h"

#include <cmath>
#include <limits>

int progressPercent(std::int64_t received, std::int64_t total) {
    const double percent =
        std::trunc(static_cast<double>(received) / static_cast<double>(total) * 100.0);
    // A camera that sends more than it announced must not overflow the conversion.
    if (!(percent <= std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(percent);
}
