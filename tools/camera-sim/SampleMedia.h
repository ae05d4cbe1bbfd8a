#pragma once

#include <filesystem>

// Writes a small DCIM tree in the camera's naming: photos (one at the full 4000 x 3000 of a
// 12-megapixel camera), a burst frame, videos with their THM thumbnail and LRV copy beside
// them, a chapter, a video without LRV, and a second media folder. The videos are placeholders,
// not playable; their low-resolution copies play. Modification times are fixed so the served dates never change.
bool writeSampleMedia(const std::filesystem::path& dcim);
