// The Select All command on a large media list, clicked on the real main window's toolbar,
// against its floor measured in the same run: the list's own view selecting every row in one
// call of the toolkit's (goal: at most 2 times the floor). Both are timed until the media
// list's selection change has been handled.
// Usage: select_bench [ROW_COUNT]   (default 20000)
#include "common/CameraAddress.h"
#include "platform/core/SpecialFolder.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/ViewHostPrivate.h"
#include "platform/ui/Window.h"
#include "shell/Startup.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// A camera address of the bench's own: it listens there and never answers, so the opening's
// requests wait and list nothing, whatever else runs on the machine. -1 when none was free.
int reserveCameraAddress(std::string& address) {
    for (int n = 1; n < 255; ++n) {
        address = "127.0.9." + std::to_string(n);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(8080);
        ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
            ::listen(fd, 16) == 0) {
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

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

// Runs what the event loop holds: the queued selection change among it.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int changesSeen = 0;
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 20000;

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    fs::create_directories(root / "Pictures");
    testing_seam::setApplicationDataFolder((root / "data").string());
    testing_seam::setPicturesFolder((root / "Pictures").string());
    std::string address;
    const int camera = reserveCameraAddress(address);
    if (camera < 0) {
        std::cerr << "no free loopback address for the camera\n";
        return 1;
    }
    testing_seam::setCameraAddress(address);
    auto desktop = std::make_unique<SilentDesktop>();
    SilentDesktop* messages = desktop.get();
    installDesktop(std::move(desktop));

    NewAppInstance();
    auto window = DefaultInstance<ostrel>();
    settle();
    Listbox& list = window->Listbox1();
    // The window's own selection handling runs, counted on its way.
    testing_seam::setHandlerInterceptor([](std::string_view handler) {
        changesSeen += handler == "Listbox1_Change";
        return true;
    });
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GOPR%05d.%s", i, i % 3 == 0 ? "MP4" : "JPG");
        list.AddRow({name, "2.5", "Sun, 19 May 2013 01:29:17"});
    }
    settle();
    auto* view =
        static_cast<QAbstractItemView*>(ViewHost::viewOf(RectControlPrivate::widgetOf(&list)));
    Toolbar1& toolbar = window->Toolbar11();

    double bestFloor = 1e9;
    double bestCommand = 1e9;
    const bool measured = [&] {
        for (int round = 0; round < 5; ++round) {
            list.setListIndex(-1);
            settle();
            changesSeen = 0;
            auto started = Clock::now();
            view->selectAll();
            settle();
            bestFloor = std::min(bestFloor, seconds(Clock::now() - started));
            if (list.SelCount() != count || changesSeen != 1) {
                std::cerr << "floor: " << list.SelCount() << " selected, " << changesSeen
                          << " changes\n";
                return false;
            }

            list.setListIndex(-1);
            settle();
            changesSeen = 0;
            started = Clock::now();
            toolbar.click(toolbar.SelectAll);
            settle();
            bestCommand = std::min(bestCommand, seconds(Clock::now() - started));
            if (list.SelCount() != count || changesSeen != 1) {
                std::cerr << "Select All: " << list.SelCount() << " selected, " << changesSeen
                          << " changes\n";
                return false;
            }
        }
        return true;
    }();
    // Windows end before the process does: the registry that holds them is a static.
    testing_seam::setHandlerInterceptor(nullptr);
    window_registry::closeAll();
    window.reset();
    ::close(camera);
    if (!measured) {
        return 1;
    }
    const double ratio = bestCommand / bestFloor;
    std::printf("Select All on %d rows  floor %.4f s  command %.4f s  ratio %.2f (goal <= 2.00: "
                "%s)\n",
                count, bestFloor, bestCommand, ratio, ratio <= 2.0 ? "met" : "MISSED");
    return messages->shown == 0 ? 0 : 1;
}
