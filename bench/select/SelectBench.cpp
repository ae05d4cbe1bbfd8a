// The Select All command on a large media list, clicked on the real main window's toolbar,
// against its floor measured in the same run: the list's own view selecting every row in one
// call of the toolkit's (goal: at most 2 times the floor). Both are timed as the user waits:
// from the click (or the call) until the window's handler of the selection change has run and
// the list has been painted with the new selection. The two take turns; medians are compared.
// Usage: select_bench [ROW_COUNT [ROUNDS]]   (defaults 20000, 21)
#include "BenchUser.h"
#include "Measure.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/ViewHostPrivate.h"
#include "platform/ui/Window.h"
#include "shell/Startup.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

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

// Runs what the event loop holds: the queued selection change among it.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs the event loop for a few frames: every repaint the window held back is done, and the
// next one comes at once (the window repaints at most once a frame).
void quiet() {
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

int changesSeen = 0;
bool runHandler = true;
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // No caret blinks in the folder box: a blink's repaint at a random moment would hold back
    // the list's (the window repaints at most once a frame).
    QApplication::setCursorFlashTime(0);
    const int count = argc > 1 ? std::stoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? std::max(1, std::stoi(argv[2])) : 21;

    QTemporaryDir home;
    const fs::path root(home.path().toStdString());
    std::string address;
    const int camera = reserveCameraAddress(address);
    if (camera < 0) {
        std::cerr << "no free loopback address for the camera\n";
        return 1;
    }
    const SilentDesktop& messages = setUpBenchUser(root, address);

    NewAppInstance();
    auto window = DefaultInstance<ostrel>();
    settle();
    Listbox& list = window->Listbox1();
    // The window's own selection handling runs, counted on its way; for the second figure it is
    // counted and skipped, which leaves the list's own part.
    testing_seam::setHandlerInterceptor([](std::string_view handler) {
        const bool change = handler == "Listbox1_Change";
        changesSeen += change;
        return runHandler || !change;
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

    // From the action to the selection handled and shown: the events due run, the handler of
    // the selection change among them and then the list's repaint (a repaint held back for the
    // frame is waited for). The same on both sides. False when the selection, its handling or
    // its painting came out wrong.
    PaintCounter painted;
    view->viewport()->installEventFilter(&painted);
    const auto timeToShown = [&](const char* name, const std::function<void()>& act,
                                 std::vector<double>& times) {
        list.setListIndex(-1);
        quiet();
        changesSeen = 0;
        painted.paints = 0;
        const auto started = Clock::now();
        act();
        settle();
        for (const auto deadline = started + std::chrono::seconds(1);
             painted.paints == 0 && Clock::now() < deadline;) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        times.push_back(seconds(Clock::now() - started));
        if (list.SelCount() != count || changesSeen != 1 || painted.paints == 0) {
            std::cerr << name << ": " << list.SelCount() << " selected, " << changesSeen
                      << " changes, " << painted.paints << " paints\n";
            return false;
        }
        return true;
    };
    struct Figures {
        std::vector<double> floor;
        std::vector<double> command;
    };
    const auto measure = [&](Figures& figures) {
        for (int round = 0; round < rounds; ++round) {
            const auto floor = [&] {
                return timeToShown(
                    "floor", [&] { view->selectAll(); }, figures.floor);
            };
            const auto command = [&] {
                return timeToShown(
                    "Select All", [&] { toolbar.click(toolbar.SelectAll); }, figures.command);
            };
            if (round % 2 ? !(command() && floor()) : !(floor() && command())) {
                return false;
            }
        }
        return true;
    };
    Figures handled;
    Figures listAlone;
    const bool measured = measure(handled) && [&] {
        runHandler = false;
        return measure(listAlone);
    }();
    // Windows end before the process does: the registry that holds them is a static.
    view->viewport()->removeEventFilter(&painted);
    testing_seam::setHandlerInterceptor(nullptr);
    window_registry::closeAll();
    window.reset();
    ::close(camera);
    if (!measured) {
        return 1;
    }
    const auto best = [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    };
    const double ratio = median(handled.command) / median(handled.floor);
    std::printf("Select All on %d rows, click to selection handled and painted, median of %d:\n"
                "  floor %.4f s (best %.4f)  command %.4f s (best %.4f)\n"
                "  ratio %.2f (goal <= 2.00: %s)\n",
                count, rounds, median(handled.floor), best(handled.floor), median(handled.command),
                best(handled.command), ratio, ratio <= 2.0 ? "met" : "MISSED");
    std::printf("  the list's own part (the window's handler skipped): floor %.4f s, command "
                "%.4f s, ratio %.2f\n",
                median(listAlone.floor), median(listAlone.command),
                median(listAlone.command) / median(listAlone.floor));
    return messages.shown == 0 ? 0 : 1;
}
