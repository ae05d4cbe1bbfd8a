#pragma once

#include "platform/ui/MenuItem.h"

#include <memory>

// The application's menu bar: a hidden File menu whose Quit item quits by itself, and a hidden
// Edit menu. The application object and the main window share the one instance.
class MainMenuBar : public MenuBar {
public:
    MainMenuBar();

    // The shared instance, built on the first call.
    static std::shared_ptr<MainMenuBar> instance();

private:
    void Constructor();
    void Untitled0();
    void Untitled1();
};
