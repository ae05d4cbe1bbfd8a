/*
 * Prepares a benchmark's user and opens the real main window under it. setUpBenchUser points
 * settings, imports and the camera at the benchmark's own places and installs a SilentDesktop.
 * runUntil pumps Qt events until a condition holds or a deadline passes, and openListedMainWindow
 * uses it to wait for the listed rows.
 */
#include "BenchUser.h"

#include "common/CameraAddress.h"
#include "platform/core/SpecialFolder.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"
#include "shell/Startup.h"
#include "shell/ostrel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <iostream>

SilentDesktop& setUpBenchUser(const std::filesystem::path& root, const std::string& address,
                              int answer) {
    std::filesystem::create_directories(root / "Pictures");
    testing_seam::setApplicationDataFolder((root / "data").string());
    testing_seam::setPicturesFolder((root / "Pictures").string());
    testing_seam::setCameraAddress(address);
    auto desktop = std::make_unique<SilentDesktop>(answer);
    // The reference is taken before the move empties the unique pointer.
    SilentDesktop& installed = *desktop;
    installDesktop(std::move(desktop));
    return installed;
}

bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Waits at most 50 ms, so done and the deadline are rechecked even when no event arrives.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::shared_ptr<ostrel> openListedMainWindow(int rows, std::chrono::seconds limit) {
    NewAppInstance();
    auto window = DefaultInstance<ostrel>();
    if (!runUntil([&] { return window->Listbox1().ListCount() == rows; }, limit)) {
        std::cerr << "the opening's listing did not complete\n";
        return nullptr;
    }
    return window;
}
