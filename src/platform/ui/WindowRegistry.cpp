/*
 * Keeps one process-wide record of the open windows, in the order they opened, and of the default
 * instance registered for each window class. Windows report themselves through windowOpened and
 * windowClosed. windowClosed also drops any default registration and may quit the application once
 * no window is left. closeAll raises a flag for its whole run, so closing the windows one by one
 * never triggers the auto-quit rule partway through.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <map>
#include <vector>

namespace {
struct Registry {
    std::map<std::type_index, std::shared_ptr<Window>> defaults;
    std::vector<Window*> open; // in the order they were opened
    bool closingAll = false;
};

// Built on first use as a function-local static, so its construction does not depend on the order
// of other statics.
Registry& registry() {
    static Registry instance;
    return instance;
}
} // namespace

void requireMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Throws when no application object exists yet, and also when called from any thread other
    // than the one the application object lives on.
    if (!app || QThread::currentThread() != app->thread()) {
        throw ThreadAccessingUIException(
            "windows can only be created and closed on the user-interface thread");
    }
}

namespace window_registry {

std::shared_ptr<Window> defaultInstance(std::type_index windowClass) {
    auto& defaults = registry().defaults;
    auto it = defaults.find(windowClass);
    return it == defaults.end() ? nullptr : it->second;
}

void createDefaultInstance(std::type_index windowClass, const std::shared_ptr<Window>& window) {
    // Registered before it is built, so that a reference from inside its own creation finds
    // it instead of creating a second one.
    registry().defaults[windowClass] = window;
    window->create();
}

int openWindowCount() {
    return static_cast<int>(registry().open.size());
}

void closeAll() {
    registry().closingAll = true;
    // Walks a copy, newest first, because each Close() erases from the live list. A window that an
    // earlier close already took down is skipped by the find against the current list.
    auto open = registry().open;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        auto& current = registry().open;
        if (std::find(current.begin(), current.end(), *it) != current.end()) {
            (*it)->Close();
        }
    }
    registry().closingAll = false;
}

void windowOpened(Window* window) {
    auto& open = registry().open;
    if (std::find(open.begin(), open.end(), window) == open.end()) {
        open.push_back(window);
    }
}

void windowClosed(Window* window, bool runAutoQuit) {
    auto& open = registry().open;
    // Erasing an absent window changes nothing, so a repeated close report is harmless.
    open.erase(std::remove(open.begin(), open.end(), window), open.end());
    std::shared_ptr<Window> released;
    auto& defaults = registry().defaults;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (it->second.get() == window) {
            released = std::move(it->second);
            defaults.erase(it);
            break;
        }
    }
    if (runAutoQuit && !registry().closingAll && open.empty()) {
        Application* app = appObject();
        if (app && app->AutoQuit()) {
            Quit();
        }
    }
    // `released` may hold the last reference: the window ends here, after the registry is
    // consistent again.
}

} // namespace window_registry
