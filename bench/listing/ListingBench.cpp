// The listing of a large media folder by the real main window, against its floor measured in
// the same run: the same number of bare HEAD exchanges on fresh connections (goal: at most 1.3
// times the floor). Also reports the share of the list summary's work, which rereads every
// row's size after each new row and so grows with the square of the folder's size.
// Usage: listing_bench [FILE_COUNT]   (default 999, the most a camera folder holds)
#include "CameraServer.h"
#include "FloorHead.h"
#include "common/CameraAddress.h"
#include "common/CameraUrls.h"
#include "common/SizeSummary.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/SpecialFolder.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "shell/Startup.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// Apart from the test fixtures' addresses and the HTTP benchmark's.
const std::string kAddress = "127.0.2.2";

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Message boxes would stop the run; none is expected, so each is only counted.
class SilentDesktop : public Desktop {
public:
    int shown = 0;
    int messageBox(const std::string&, int, const std::string&) override {
        ++shown;
        return kAnswerOK;
    }
    std::optional<std::string> selectFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool showURL(const std::string&) override { return false; }
    bool launch(const std::string&) override { return false; }
};

// A camera folder of `count` photos and videos, each video with its thumbnail and
// low-resolution copy beside it, as sparse files of camera-like sizes.
std::vector<std::string> makeFolder(const fs::path& folder, int count) {
    fs::create_directories(folder);
    std::vector<std::string> media;
    auto make = [&](const std::string& name, std::uintmax_t size) {
        std::ofstream(folder / name).close();
        fs::resize_file(folder / name, size);
    };
    for (int i = 1; i <= count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", i);
        const std::string stem = std::string("GOPR") + number;
        if (i % 3 == 0) {
            make(stem + ".MP4", 40'000'000 + std::uintmax_t(i) * 7919);
            make(stem + ".THM", 9'000);
            make(stem + ".LRV", 4'000'000);
            media.push_back(stem + ".MP4");
        } else {
            make(stem + ".JPG", 2'500'000 + std::uintmax_t(i) * 131);
            media.push_back(stem + ".JPG");
        }
    }
    return media;
}

bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 999;
    std::signal(SIGPIPE, SIG_IGN);

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    const std::vector<std::string> media = makeFolder(root / "DCIM" / "100GOPRO", count);
    fs::create_directories(root / "Pictures");
    testing_seam::setApplicationDataFolder((root / "data").string());
    testing_seam::setPicturesFolder((root / "Pictures").string());
    testing_seam::setCameraAddress(kAddress);
    auto desktop = std::make_unique<SilentDesktop>();
    SilentDesktop* messages = desktop.get();
    installDesktop(std::move(desktop));

    CameraServer server(kAddress, root / "DCIM");
    server.setLogRequests(false);
    if (!server.listen()) {
        return 1;
    }
    std::thread([&server] { server.run(); }).detach();

    NewAppInstance();
    auto window = DefaultInstance<ostrel>();
    Listbox& list = window->Listbox1();
    // The opening lists the folder once by itself; the runs measured come after it.
    if (!runUntil([&] { return list.ListCount() == count; }, std::chrono::seconds(120))) {
        std::cerr << "the opening's listing did not complete\n";
        return 1;
    }
    HTTPSocket pageRequest;
    const std::string page = pageRequest.Get(listingPageUrl("100GOPRO"), 5);

    std::vector<std::string> heads;
    for (const std::string& name : media) {
        heads.push_back(requestBytes("HEAD", splitUrl(cameraFileUrl("100GOPRO", name))));
    }

    double bestFloor = 1e9;
    double bestListing = 1e9;
    double bestSummary = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto started = Clock::now();
        for (const std::string& request : heads) {
            if (!floorHead(kAddress, request)) {
                std::cerr << "floor HEAD failed\n";
                return 1;
            }
        }
        bestFloor = std::min(bestFloor, seconds(Clock::now() - started));

        started = Clock::now();
        window->TCPSocketTA().setText(page);
        bestListing = std::min(bestListing, seconds(Clock::now() - started));
        if (list.ListCount() != count) {
            std::cerr << "the listing has " << list.ListCount() << " rows\n";
            return 1;
        }

        // The summary's share: every row's size read again after each new row, as the listing
        // does it.
        started = Clock::now();
        std::size_t written = 0;
        for (int rows = 1; rows <= count; ++rows) {
            double total = 0.0;
            for (int row = 0; row < rows; ++row) {
                total += CDbl(list.Cell(row, 1));
            }
            written += listSummary(rows, total).size();
        }
        bestSummary = std::min(bestSummary, seconds(Clock::now() - started));
        if (written == 0) {
            return 1;
        }
    }
    const double ratio = bestListing / bestFloor;
    std::printf(
        "listing of %d files  floor %.3f s  listing %.3f s  ratio %.2f (goal <= 1.30: %s)\n", count,
        bestFloor, bestListing, ratio, ratio <= 1.3 ? "met" : "MISSED");
    std::printf("list summary work %.3f s, %.0f%% of the listing\n", bestSummary,
                100.0 * bestSummary / bestListing);
    window_registry::closeAll();
    server.stop();
    return messages->shown == 0 ? 0 : 1;
}
