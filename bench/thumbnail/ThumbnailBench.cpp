// The selection of one 12-megapixel photo by the real main window, from the click's change event
// until its thumbnail is drawn, against floors measured in the same run on the same bytes served
// by the camera simulator: (a) a full decode of the photo, (b) the bare transfer of the photo on
// loopback with blocking socket calls. The thumbnail's own decode and draw is measured too.
// Goals: decode and draw at most 0.5x the full decode; the whole selection within 1.2x of the
// bare transfer plus that decode and draw.
// Usage: thumbnail_bench [ROUNDS]   (default 9; the best round of each counts)
#include "BenchUser.h"
#include "CameraPhoto.h"
#include "FloorHead.h"
#include "Measure.h"
#include "ServeCamera.h"
#include "common/CameraUrls.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Window.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Apart from the test fixtures' addresses and the other benchmarks'.
const std::string kAddress = "127.0.2.4";
const std::string kPhoto = "GOPR0001.JPG";

// The floor of the transfer: one GET on a fresh connection with nothing but blocking calls, the
// whole answer read into memory.
std::size_t bareTransfer(const std::string& request) {
    std::string answer;
    const int fd = sendOnFreshConnection(kAddress, request);
    if (fd < 0) {
        return 0;
    }
    char buffer[256 * 1024];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer.size();
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 9;
    std::signal(SIGPIPE, SIG_IGN);

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    const std::string photo = cameraPhoto();
    fs::create_directories(root / "DCIM" / "100GOPRO");
    std::ofstream(root / "DCIM" / "100GOPRO" / kPhoto, std::ios::binary) << photo;
    const SilentDesktop& messages = setUpBenchUser(root, kAddress);

    CameraServer server(kAddress, root / "DCIM");
    if (!serveInBackground(server)) {
        return 1;
    }

    const auto window = openListedMainWindow(1, std::chrono::seconds(30));
    if (!window) {
        return 1;
    }
    Listbox& list = window->Listbox1();
    const std::string get = requestBytes("GET", splitUrl(cameraFileUrl("100GOPRO", kPhoto)));
    const std::string expectedInfo = "4000x3000, JPG";

    double bestTransfer = 1e9;
    double bestFull = 1e9;
    double bestThumbnail = 1e9;
    double bestSelection = 1e9;
    for (int round = 0; round < rounds; ++round) {
        auto started = Clock::now();
        if (bareTransfer(get) < photo.size()) {
            std::cerr << "the bare transfer fell short\n";
            return 1;
        }
        bestTransfer = std::min(bestTransfer, seconds(Clock::now() - started));

        started = Clock::now();
        const auto full = Picture::FromData(photo);
        bestFull = std::min(bestFull, seconds(Clock::now() - started));
        if (!full || full->Width() != 4000) {
            std::cerr << "the full decode failed\n";
            return 1;
        }

        // What the selection does with the bytes once they have arrived.
        started = Clock::now();
        const auto source = Picture::FromData(photo, 320, 240);
        auto thumbnail = std::make_shared<Picture>(320, 240);
        thumbnail->Graphics().DrawPicture(source, 0, 0, 320, 240, 0, 0, source->Width(),
                                          source->Height());
        Picture area(320, 240);
        area.Graphics().DrawPicture(thumbnail, 0, 0);
        bestThumbnail = std::min(bestThumbnail, seconds(Clock::now() - started));

        list.setListIndex(-1);
        QCoreApplication::processEvents();
        window->FIlbl().setText("");
        started = Clock::now();
        list.setListIndex(0);
        if (!runUntil([&] { return window->FIlbl().Text() == expectedInfo; },
                      std::chrono::seconds(60))) {
            std::cerr << "the selection showed no thumbnail\n";
            return 1;
        }
        bestSelection = std::min(bestSelection, seconds(Clock::now() - started));
    }

    const double decodeRatio = bestThumbnail / bestFull;
    const double selectionRatio = bestSelection / (bestTransfer + bestThumbnail);
    std::printf("photo 4000 x 3000, %.2f MB; best of %d rounds\n", photo.size() / 1e6, rounds);
    std::printf("floors: bare transfer %.1f ms, full decode %.1f ms\n", bestTransfer * 1e3,
                bestFull * 1e3);
    std::printf("thumbnail decode and draw %.1f ms  ratio to the full decode %.2f (goal <= 0.50: "
                "%s)\n",
                bestThumbnail * 1e3, decodeRatio, decodeRatio <= 0.5 ? "met" : "MISSED");
    std::printf("selection until drawn %.1f ms  ratio to transfer + decode and draw %.2f (goal <= "
                "1.20: %s)\n",
                bestSelection * 1e3, selectionRatio, selectionRatio <= 1.2 ? "met" : "MISSED");
    window_registry::closeAll();
    server.stop();
    return messages.shown == 0 ? 0 : 1;
}
