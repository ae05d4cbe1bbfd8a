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
#include "platform/ui/Window.h"
#include "shell/Startup.h"
#include "shell/Toolbar1.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// Nothing listens there: the opening's requests fail at once and list nothing.
const std::string kAddress = "127.0.2.3";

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
    testing_seam::setCameraAddress(kAddress);
    auto desktop = std::make_unique<SilentDesktop>();
    SilentDesktop* messages = desktop.get();
    installDesktop(std::move(desktop));

    NewAppInstance();
    auto window = DefaultInstance<ostrel>();
    settle();
    Listbox& list = window->Listbox1();
    list.Change.bind([](Listbox&) { ++changesSeen; });
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GOPR%05d.%s", i, i % 3 == 0 ? "MP4" : "JPG");
        list.AddRow({name, "2.5", "Sun, 19 May 2013 01:29:17"});
    }
    settle();
    auto* view = static_cast<QTreeWidget*>(RectControlPrivate::widgetOf(&list));
    Toolbar1& toolbar = window->Toolbar11();

    double bestFloor = 1e9;
    double bestCommand = 1e9;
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
            return 1;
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
            return 1;
        }
    }
    const double ratio = bestCommand / bestFloor;
    std::printf("Select All on %d rows  floor %.4f s  command %.4f s  ratio %.2f (goal <= 2.00: "
                "%s)\n",
                count, bestFloor, bestCommand, ratio, ratio <= 2.0 ? "met" : "MISSED");
    window_registry::closeAll();
    return messages->shown == 0 ? 0 : 1;
}
