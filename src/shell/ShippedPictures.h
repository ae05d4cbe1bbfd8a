#pragma once

#include <memory>

class Picture;

// The pictures shipped with the application. Each getter loads its file on first use and keeps
// the picture for the rest of the run; a load that gave nothing is tried again on the next call.
// nullptr when the file is missing or does not decode.
std::shared_ptr<Picture> gopro();
std::shared_ptr<Picture> TBconnect();
std::shared_ptr<Picture> TBall();
std::shared_ptr<Picture> TBnone();
std::shared_ptr<Picture> TBphotos();
std::shared_ptr<Picture> TBmovies();
std::shared_ptr<Picture> TBimport();
std::shared_ptr<Picture> TBdfolder();
std::shared_ptr<Picture> TBsettings();

namespace testing_seam {
// Empties every cache, so each test starts as a fresh run does.
void forgetShippedPictures();
} // namespace testing_seam
