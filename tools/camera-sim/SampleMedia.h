#pragma once

#include <filesystem>

// Writes the sample camera's DCIM tree in the camera's naming, dated over a year as a camera
// would have recorded it: 12-megapixel photos (4000 x 3000) of a camera's file size, a burst
// frame, videos of a few hundred MB (placeholders, not playable, that cost no disk space) with
// their THM thumbnail and LRV copy (which plays), a chapter with its own, a video without LRV,
// and a second media folder.
// A file already written with its date is kept, so a second run costs nothing, and a folder that
// an earlier version wrote gets the files it lacks.
bool writeSampleMedia(const std::filesystem::path& dcim);
