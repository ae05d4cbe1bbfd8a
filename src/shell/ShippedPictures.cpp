/*
 * Gives each shipped picture one process-wide cache slot. The enum indexes both the file names and
 * the slots, and Count sizes both. Each getter goes through cachedPicture.
 */
#include "shell/ShippedPictures.h"

#include "platform/ui/Picture.h"

#include <array>

namespace {
enum ShippedPicture {
    Gopro,
    Connect,
    All,
    None,
    Photos,
    Movies,
    Import,
    DestFolder,
    Settings,
    Count
};

// Must list the files in the enum's order.
constexpr std::array<const char*, Count> kFileNames = {
    "gopro.png",     "TB-connect.png", "TB-all.png",     "TB-none.png",     "TB-photos.png",
    "TB-movies.png", "TB-import.png",  "TB-dfolder.png", "TB-settings.png",
};

// One cache per getter, process-wide: windows come and go, the pictures stay.
std::array<std::shared_ptr<Picture>, Count>& caches() {
    // A function-local static is built on first call, so no other static's initialisation order
    // matters.
    static std::array<std::shared_ptr<Picture>, Count> pic;
    return pic;
}

std::shared_ptr<Picture> cachedPicture(ShippedPicture which) {
    auto& pic = caches()[which];
    // An empty slot, including one left by a failed load, triggers a new open.
    if (!pic) {
        pic = Picture::OpenFromApp(kFileNames[which]);
    }
    return pic;
}
} // namespace

std::shared_ptr<Picture> gopro() {
    return cachedPicture(Gopro);
}
std::shared_ptr<Picture> TBconnect() {
    return cachedPicture(Connect);
}
std::shared_ptr<Picture> TBall() {
    return cachedPicture(All);
}
std::shared_ptr<Picture> TBnone() {
    return cachedPicture(None);
}
std::shared_ptr<Picture> TBphotos() {
    return cachedPicture(Photos);
}
std::shared_ptr<Picture> TBmovies() {
    return cachedPicture(Movies);
}
std::shared_ptr<Picture> TBimport() {
    return cachedPicture(Import);
}
std::shared_ptr<Picture> TBdfolder() {
    return cachedPicture(DestFolder);
}
std::shared_ptr<Picture> TBsettings() {
    return cachedPicture(Settings);
}

void testing_seam::forgetShippedPictures() {
    // Empties every slot; pictures still held by callers stay alive.
    caches() = {};
}
