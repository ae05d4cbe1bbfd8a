// The camera client against floors measured in the same run, both on loopback through the
// camera simulator's server:
//  (a) sequential HEAD requests on fresh connections through GetHeaders, against a minimal
//      blocking-socket loop sending the same bytes (goal: at most 1.3 times its time);
//  (b) a large download through Get(url, file) with its progress events, against curl -o of
//      the same URL (goal: at least 0.9 times curl's throughput, resident memory flat).
// Usage: http_bench [HEAD_COUNT [DOWNLOAD_MIB]]   (defaults 1000 and 1024)
#include "FloorHead.h"
#include "Measure.h"
#include "ServeCamera.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/HttpRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Outside the 127.0.0.N range the test fixtures bind, so a bench can run beside the tests.
const std::string kAddress = "127.0.2.1";

double clientSeconds(const std::string& url, const std::string& file, std::int64_t& progressEvents,
                     bool& complete) {
    HTTPSocket socket;
    QEventLoop loop;
    progressEvents = 0;
    complete = false;
    socket.ReceiveProgress.bind(
        [&](HTTPSocket&, std::int64_t, std::int64_t, const std::string&) { ++progressEvents; });
    socket.DownloadComplete.bind(
        [&](HTTPSocket&, const std::string&, int, const InternetHeaders&, const std::string&) {
            complete = true;
            loop.quit();
        });
    socket.Error.bind([&](HTTPSocket&, int) { loop.quit(); });
    QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
    const auto started = Clock::now();
    socket.Get(url, file);
    loop.exec();
    return seconds(Clock::now() - started);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int headCount = argc > 1 ? std::stoi(argv[1]) : 1000;
    const std::int64_t downloadMiB = argc > 2 ? std::stoll(argv[2]) : 1024;
    std::signal(SIGPIPE, SIG_IGN);

    QTemporaryDir folder;
    const fs::path dcim = fs::path(folder.path().toStdString()) / "DCIM";
    fs::create_directories(dcim / "100GOPRO");
    std::ofstream(dcim / "100GOPRO" / "GOPR0001.JPG") << std::string(190 * 1024, 'j');
    {
        // Sparse: the source costs no disk, only the copies do.
        std::ofstream big(dcim / "100GOPRO" / "GOPR0002.MP4");
    }
    fs::resize_file(dcim / "100GOPRO" / "GOPR0002.MP4", std::uintmax_t(downloadMiB) << 20);

    CameraServer server(kAddress, dcim);
    if (!serveInBackground(server)) {
        return 1;
    }

    // (a) HEAD requests
    const std::string headUrl = "http://" + kAddress + ":8080/videos/DCIM/100GOPRO/GOPR0001.JPG";
    const std::string request = requestBytes("HEAD", splitUrl(headUrl));
    double bestFloor = 1e9;
    double bestClient = 1e9;
    for (int round = 0; round < 7; ++round) {
        auto started = Clock::now();
        for (int i = 0; i < headCount; ++i) {
            if (!floorHead(kAddress, request)) {
                std::cerr << "floor HEAD failed\n";
                return 1;
            }
        }
        bestFloor = std::min(bestFloor, seconds(Clock::now() - started));
        HTTPSocket socket;
        started = Clock::now();
        for (int i = 0; i < headCount; ++i) {
            if (!socket.GetHeaders(headUrl, 5)) {
                std::cerr << "GetHeaders failed\n";
                return 1;
            }
        }
        bestClient = std::min(bestClient, seconds(Clock::now() - started));
    }
    const double headRatio = bestClient / bestFloor;
    std::printf("HEAD x%d  floor %.3f s  GetHeaders %.3f s  ratio %.2f (goal <= 1.30: %s)\n",
                headCount, bestFloor, bestClient, headRatio, headRatio <= 1.3 ? "met" : "MISSED");

    // (b) download
    const std::string url = "http://" + kAddress + ":8080/videos/DCIM/100GOPRO/GOPR0002.MP4";
    const std::string target = folder.filePath("copy.MP4").toStdString();
    const double bytes = static_cast<double>(downloadMiB) * 1048576.0;
    double bestCurl = 1e9;
    double bestOurs = 1e9;
    long peakGrowthKiB = 0;
    std::int64_t events = 0;
    for (int round = 0; round < 2; ++round) {
        const double curl = runSeconds({"curl", "-s", "-o", target, url});
        fs::remove(target);
        if (curl < 0) {
            std::cerr << "curl failed\n";
            return 1;
        }
        bestCurl = std::min(bestCurl, curl);
        resetResidentPeak();
        const long before = residentNowKiB();
        bool complete = false;
        const double ours = clientSeconds(url, target, events, complete);
        const auto size = fs::file_size(target);
        fs::remove(target);
        if (!complete || size != static_cast<std::uintmax_t>(bytes)) {
            std::cerr << "download incomplete\n";
            return 1;
        }
        bestOurs = std::min(bestOurs, ours);
        peakGrowthKiB = std::max(peakGrowthKiB, residentPeakKiB() - before);
    }
    const double downloadRatio = bestCurl / bestOurs;
    const double growthMiB = peakGrowthKiB / 1024.0;
    std::printf("GET %lld MiB into a file  curl %.0f MiB/s  Get(url, file) %.0f MiB/s  ratio %.2f "
                "(goal >= 0.90: %s)  %lld progress events  resident growth %.1f MiB (goal < 64: "
                "%s)\n",
                static_cast<long long>(downloadMiB), downloadMiB / bestCurl, downloadMiB / bestOurs,
                downloadRatio, downloadRatio >= 0.9 ? "met" : "MISSED",
                static_cast<long long>(events), growthMiB, growthMiB < 64 ? "met" : "MISSED");
    std::fflush(stdout);
    std::_Exit(0); // the server thread never returns
}
