#pragma once

#include <string>

// A small playable movie in an MP4 file as the camera writes its videos: one video track, here of
// JPEG frames (a moving bar and the frame number), so no video encoder is needed to make it.
// `frames` pictures of width x height at `fps` frames a second; the index lies before the data,
// so a player streaming it over HTTP can start at once.
std::string sampleMovie(int width, int height, int frames, int fps);
