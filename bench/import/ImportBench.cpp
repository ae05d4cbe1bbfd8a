// Importing by the real main window, against its floor measured in the same run: curl fetching
// the same camera files one after another into the same folder. The files (2 GiB in files of a
// few hundred MB) come from the camera simulator's server on loopback; the import runs the whole
// chain: import start, the start of each file with its date stamp, the progress events into the
// progress window, the completion and the next file. Goals: at least 0.9 times curl's
// throughput, resident memory growth under 80 MiB.
// Usage: import_bench [FILE_COUNT [FILE_MIB]]   (defaults 8 and 256)
#include "BenchUser.h"
#include "Measure.h"
#include "ServeCamera.h"
#include "common/CameraUrls.h"
#include "importer/ImportStart.h"
#include "importer/importw.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {
// Apart from the test fixtures' addresses and the other benchmarks'.
const std::string kAddress = "127.0.2.3";

// curl -o for every file, in one process, one file after the other.
double curlSeconds(const std::vector<std::string>& names, const fs::path& into) {
    std::vector<std::string> args = {"curl", "-s"};
    for (const std::string& name : names) {
        args.push_back("-o");
        args.push_back((into / name).string());
        args.push_back(cameraFileUrl("100GOPRO", name));
    }
    return runSeconds(args);
}

bool allThere(const std::vector<std::string>& names, const fs::path& folder, std::uintmax_t size) {
    for (const std::string& name : names) {
        std::error_code error;
        if (fs::file_size(folder / name, error) != size || error) {
            return false;
        }
    }
    return true;
}

void empty(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove(entry.path());
    }
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 8;
    const std::uintmax_t size = (argc > 2 ? std::stoull(argv[2]) : 256) << 20;
    std::signal(SIGPIPE, SIG_IGN);

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    const fs::path media = root / "DCIM" / "100GOPRO";
    fs::create_directories(media);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GOPR%04d.MP4", i);
        names.push_back(name);
        // Sparse: the camera's side costs no disk, only the copies do.
        std::ofstream(media / name).close();
        fs::resize_file(media / name, size);
    }
    const fs::path pictures = root / "Pictures";
    const fs::path curlFolder = root / "curl";
    fs::create_directories(curlFolder);
    const SilentDesktop& messages = setUpBenchUser(root, kAddress, Desktop::kAnswerCancel);

    CameraServer server(kAddress, root / "DCIM");
    if (!serveInBackground(server)) {
        return 1;
    }

    const auto window = openListedMainWindow(count, std::chrono::seconds(60));
    if (!window) {
        return 1;
    }
    Listbox& list = window->Listbox1();

    double bestCurl = 1e9;
    double bestImport = 1e9;
    long growthKiB = 0;
    const auto runCurl = [&] {
        empty(curlFolder);
        const double curl = curlSeconds(names, curlFolder);
        const bool whole = curl >= 0 && allThere(names, curlFolder, size);
        empty(curlFolder);
        bestCurl = std::min(bestCurl, curl);
        return whole;
    };
    const auto runImport = [&] {
        empty(pictures);
        for (int row = 0; row < list.ListCount(); ++row) {
            list.setSelected(row, true);
        }
        QCoreApplication::processEvents();
        resetResidentPeak();
        const long before = residentNowKiB();
        const auto started = Clock::now();
        importStart(*window);
        const bool finished = runUntil(
            [&] {
                return !window_registry::defaultInstance(typeid(importw)) &&
                       window->Toolbar11().Import->Enabled();
            },
            std::chrono::minutes(5));
        const double import = seconds(Clock::now() - started);
        const bool whole = finished && allThere(names, pictures, size);
        empty(pictures);
        bestImport = std::min(bestImport, import);
        growthKiB = std::max(growthKiB, residentPeakKiB() - before);
        return whole;
    };
    // Each goes first in turn: the page cache the one before it left dirty weighs on the next.
    for (int round = 0; round < 4; ++round) {
        const bool curlFirst = round % 2 == 0;
        if (!(curlFirst ? runCurl() : runImport())) {
            std::cerr << (curlFirst ? "curl" : "the import") << " did not complete\n";
            return 1;
        }
        if (!(curlFirst ? runImport() : runCurl())) {
            std::cerr << (curlFirst ? "the import" : "curl") << " did not complete\n";
            return 1;
        }
    }

    const double mib = static_cast<double>(count) * static_cast<double>(size) / 1048576.0;
    const double ratio = bestCurl / bestImport;
    const double growthMiB = growthKiB / 1024.0;
    std::printf("import of %d files, %.0f MiB  curl %.0f MiB/s  import %.0f MiB/s  ratio %.2f "
                "(goal >= 0.90: %s)  resident growth %.1f MiB (goal < 80: %s)\n",
                count, mib, mib / bestCurl, mib / bestImport, ratio,
                ratio >= 0.9 ? "met" : "MISSED", growthMiB, growthMiB < 80 ? "met" : "MISSED");
    std::fflush(stdout);
    window_registry::closeAll();
    server.stop();
    return messages.shown == 0 ? 0 : 1;
}
