// The listing of media folders by the real main window, against floors measured in the same
// run on the same files: curl making the same requests (one HEAD per file, HTTP/1.0, a new
// connection each), and the same HEAD exchanges on bare blocking sockets. Goals: a camera-sized
// folder (at most 999 files) within 1.1 times curl, a larger one within 1.3 times, and the
// resident memory the list's rows take under 1 KiB a row.
// Usage: listing_bench [FILE_COUNT ...]   (default: 999 20000)
#include "BenchUser.h"
#include "CameraServer.h"
#include "FloorHead.h"
#include "Measure.h"
#include "common/CameraUrls.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Apart from the test fixtures' addresses and the HTTP benchmark's.
const std::string kAddress = "127.0.2.2";

// A camera file name of twelve characters: "GOPR0001.JPG" up to number 9999, then chapter
// names such as "GP011234.MP4".
std::string mediaStem(int number) {
    char stem[16];
    if (number < 10000) {
        std::snprintf(stem, sizeof stem, "GOPR%04d", number);
    } else {
        std::snprintf(stem, sizeof stem, "GP%02d%04d", number / 10000, number % 10000);
    }
    return stem;
}

// A camera folder of `count` photos and videos, each video with its thumbnail and
// low-resolution copy beside it, as sparse files of camera-like sizes.
void makeFolder(const fs::path& folder, int count) {
    fs::create_directories(folder);
    auto make = [&](const std::string& name, std::uintmax_t size) {
        std::ofstream(folder / name).close();
        fs::resize_file(folder / name, size);
    };
    for (int i = 1; i <= count; ++i) {
        const std::string stem = mediaStem(i);
        if (i % 3 == 0) {
            make(stem + ".MP4", 40'000'000 + std::uintmax_t(i) * 7919);
            make(stem + ".THM", 9'000);
            make(stem + ".LRV", 4'000'000);
        } else {
            make(stem + ".JPG", 2'500'000 + std::uintmax_t(i) * 131);
        }
    }
}

// One curl for all the files, as a user would fetch their headers: HTTP/1.0, so each request
// opens its own connection, which the camera closes after its answer.
double curlSeconds(const std::string& configFile) {
    return runSeconds({"curl", "-s", "-S", "--http1.0", "-I", "-K", configFile}, true);
}

struct Figures {
    double curl = 1e9;
    double bare = 1e9;
    double listing = 1e9;
    double bytesPerRow = 0;
};

// Runs the event loop for a while: the list takes rows in at most once a frame.
void settle(std::chrono::milliseconds time) {
    QDeadlineTimer deadline(time);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

bool measure(ostrel& window, const std::string& folder, int count, const fs::path& scratch,
             Figures& figures) {
    Listbox& list = window.Listbox1();
    window.ComboBox1().setText(folder);
    HTTPSocket pageRequest;
    const std::string page = pageRequest.Get(listingPageUrl(folder), 5);

    const int rounds = count > 5000 ? 3 : 5;
    std::vector<std::string> heads;
    for (int round = 0; round < rounds; ++round) {
        // The rows' memory: the resident growth from the emptied list to the listed folder,
        // taken at the first listing, when nothing freed before can be reused.
        long before = 0;
        if (round == 0) {
            list.DeleteAllRows();
            settle(std::chrono::milliseconds(200));
            before = residentNowKiB();
        }
        auto started = Clock::now();
        window.TCPSocketTA().setText(page);
        figures.listing = std::min(figures.listing, seconds(Clock::now() - started));
        if (list.ListCount() != count) {
            std::cerr << folder << ": the listing has " << list.ListCount() << " rows\n";
            return false;
        }
        if (round == 0) {
            // The view's share of the rows counts too: it takes them in within a frame.
            settle(std::chrono::milliseconds(200));
            figures.bytesPerRow = (residentNowKiB() - before) * 1024.0 / count;
            std::ofstream config(scratch / (folder + ".curl"));
            for (int row = 0; row < count; ++row) {
                const std::string name = list.Cell(row, 0);
                heads.push_back(requestBytes("HEAD", splitUrl(cameraFileUrl(folder, name))));
                config << "url = \"" << cameraFileUrl(folder, name) << "\"\n";
            }
        }

        started = Clock::now();
        for (const std::string& request : heads) {
            if (!floorHead(kAddress, request)) {
                std::cerr << "bare HEAD failed\n";
                return false;
            }
        }
        figures.bare = std::min(figures.bare, seconds(Clock::now() - started));

        const double curl = curlSeconds((scratch / (folder + ".curl")).string());
        if (curl < 0) {
            std::cerr << "curl failed\n";
            return false;
        }
        figures.curl = std::min(figures.curl, curl);
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::stoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {999, 20000};
    }
    std::signal(SIGPIPE, SIG_IGN);

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        folders.push_back(std::to_string(100 + i) + "GOPRO");
        makeFolder(root / "DCIM" / folders.back(), counts[i]);
    }

    // The camera serves from a process of its own: the resident memory measured is then the
    // application's alone, and the camera's threads take no time from the application's.
    CameraServer server(kAddress, root / "DCIM");
    server.setLogRequests(false);
    if (!server.listen()) {
        return 1;
    }
    const pid_t camera = ::fork();
    if (camera == 0) {
        server.run();
        ::_exit(0);
    }

    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const SilentDesktop& messages = setUpBenchUser(root, kAddress);

    const auto stopCamera = [camera] {
        ::kill(camera, SIGTERM);
        ::waitpid(camera, nullptr, 0);
    };
    // The opening lists the first folder once by itself; the runs measured come after it.
    const auto window = openListedMainWindow(counts[0], std::chrono::seconds(600));
    if (!window) {
        stopCamera();
        return 1;
    }

    bool allMet = true;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        Figures figures;
        if (!measure(*window, folders[i], counts[i], root, figures)) {
            stopCamera();
            return 1;
        }
        const double goal = counts[i] <= 999 ? 1.1 : 1.3;
        const double ratio = figures.listing / figures.curl;
        const bool met = ratio <= goal && figures.bytesPerRow < 1024;
        allMet = allMet && met;
        std::printf("%5d files  curl %.3f s  bare HEADs %.3f s  listing %.3f s  ratio to curl %.2f "
                    "(goal <= %.2f: %s)  resident %.0f B a row (goal < 1024: %s)\n",
                    counts[i], figures.curl, figures.bare, figures.listing, ratio, goal,
                    ratio <= goal ? "met" : "MISSED", figures.bytesPerRow,
                    figures.bytesPerRow < 1024 ? "met" : "MISSED");
        std::fflush(stdout);
    }
    window_registry::closeAll();
    stopCamera();
    if (messages.shown != 0) {
        std::cerr << messages.shown << " message boxes\n";
        return 1;
    }
    return allMet ? 0 : 2;
}
