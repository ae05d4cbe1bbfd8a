// camera-sim ADDRESS DCIM_FOLDER: the camera's HTTP server on ADDRESS:8080 (loopback only),
// serving DCIM_FOLDER's media folders. Its first line on stdout, "camera-sim: serving ...", says
// it listens; when it cannot take the address it exits with 1 and says why on stderr, so a script
// can start a client only once the simulator, and nothing else, holds the port.
// camera-sim --make-samples DCIM_FOLDER writes sample media.
#include "CameraServer.h"
#include "SampleMedia.h"

#include <QGuiApplication>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string usage = "usage: camera-sim ADDRESS DCIM_FOLDER\n"
                              "       camera-sim --make-samples DCIM_FOLDER\n";
    if (argc != 3) {
        std::cerr << usage;
        return 2;
    }
    if (std::string(argv[1]) == "--make-samples") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv); // fonts and the JPEG writer
        return writeSampleMedia(argv[2]) ? 0 : 1;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(argv[2], error)) {
        std::cerr << "camera-sim: " << argv[2] << " is not a folder\n" << usage;
        return 2;
    }
    // A client that goes away mid-file must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    CameraServer server(argv[1], argv[2]);
    if (!server.listen()) {
        return 1;
    }
    std::cout << "camera-sim: serving " << argv[2] << " on http://" << argv[1] << ":8080/"
              << std::endl;
    server.run();
    return 1;
}
