#pragma once

#include "support/LoopbackAddress.h"
#include "support/TempFolder.h"

#include "common/CameraAddress.h"
#include "platform/core/SpecialFolder.h"
#include "platform/ui/Picture.h"
#include "shell/ShippedPictures.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shell_test {

using ::TempFolder;

inline const std::vector<std::string> kShippedPictureFiles = {
    "gopro.png",     "TB-connect.png", "TB-all.png",     "TB-none.png",     "TB-photos.png",
    "TB-movies.png", "TB-import.png",  "TB-dfolder.png", "TB-settings.png",
};

// A picture file of the given width, so that a test can tell which file a picture came from.
inline void writePicture(const std::string& path, int width, int height = 8) {
    Picture picture(width, height);
    if (!picture.Save(path)) {
        throw std::runtime_error("could not write " + path);
    }
}

// A folder of the test's own that the shipped pictures come from while this lives; each picture
// is read anew from it at its first use.
class ShippedPicturesFolder : public TempFolder {
public:
    ShippedPicturesFolder() {
        testing_seam::setAppResourceFolder(path().string());
        testing_seam::forgetShippedPictures();
    }
    ~ShippedPicturesFolder() {
        testing_seam::forgetShippedPictures();
        testing_seam::setAppResourceFolder({});
    }
};

// What the application meets when it runs in a test: its shipped pictures from a test folder,
// its camera on a loopback address nobody listens on, and its application-data and Pictures
// folders inside a test folder, so no test touches the user's. The window sends its requests to
// that address: it is claimed like a fake camera's, so that no other test process's camera can
// start there and answer them.
class ShellEnvironment {
public:
    explicit ShellEnvironment(std::string_view seedName) {
        const std::string cameraAddress = claimLoopbackAddress(m_claim, seedName);
        if (cameraAddress.empty()) {
            throw std::runtime_error("no free 127.0.0.N for the camera");
        }
        std::filesystem::create_directories(m_home.path() / "Pictures");
        for (const auto& file : kShippedPictureFiles) {
            writePicture(m_resources.path(file), 16);
        }
        testing_seam::setCameraAddress(cameraAddress);
        testing_seam::setApplicationDataFolder(m_home.path("ApplicationData"));
        testing_seam::setPicturesFolder(m_home.path("Pictures"));
    }
    ShellEnvironment(const ShellEnvironment&) = delete;
    ShellEnvironment& operator=(const ShellEnvironment&) = delete;
    ~ShellEnvironment() {
        testing_seam::setApplicationDataFolder(std::nullopt);
        testing_seam::setPicturesFolder(std::nullopt);
    }

    const TempFolder& resources() const { return m_resources; }

private:
    LoopbackAddressClaim m_claim;
    ShippedPicturesFolder m_resources;
    TempFolder m_home;
};

} // namespace shell_test
