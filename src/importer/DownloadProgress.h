#pragma once

#include <cstdint>

// The whole percentage of a file's body received: received / total * 100 in double precision,
// cut toward zero, so 290 of 1000 gives 28 (0.29 * 100 falls just below 29) and only the whole
// body gives 100. The total must be above 0.
int progressPercent(std::int64_t received, std::int64_t total);
