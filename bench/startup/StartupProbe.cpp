// The real start-up of ostrel for the start-up benchmark: the same runOstrel that the
// application's main runs, with the camera on the benchmark's loopback address and the settings
// and pictures folders of the benchmark's own.
// Usage: startup_probe CAMERA_ADDRESS DATA_FOLDER RESOURCES_FOLDER
#include "common/CameraAddress.h"
#include "platform/core/SpecialFolder.h"
#include "platform/ui/Picture.h"
#include "shell/Startup.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]).rfind("127.", 0) != 0) {
        std::fprintf(stderr, "usage: startup_probe 127.x.y.z DATA_FOLDER RESOURCES_FOLDER\n");
        return 2;
    }
    testing_seam::setCameraAddress(argv[1]);
    testing_seam::setApplicationDataFolder(std::string(argv[2]));
    testing_seam::setPicturesFolder(std::string(argv[2]));
    testing_seam::setAppResourceFolder(argv[3]);
    int toolkitArgc = 1;
    return runOstrel(toolkitArgc, argv);
}
