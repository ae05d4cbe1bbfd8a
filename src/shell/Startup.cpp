#include "shell/Startup.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "shell/MainMenuBar.h"
#include "shell/OSTREL_APP.h"
#include "shell/ostrel.h"

#include <memory>

void EarlyStartup() {
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes() {
    // The application opens no documents.
}

void NewAppInstance() {
    auto app = std::make_unique<OSTREL_APP>();
    // The menu bar exists before any window: the main window takes the same instance.
    app->setMenuBar(MainMenuBar::instance());
    registerAppObject(std::move(app));
}

void ApplicationAddMenuHandlers() {
    // The application object handles no menu item; Quit quits by itself.
}

void LateStartup() {
    MakeDefaultView();
}

void MakeDefaultView() {
    // Creating the main window lays it out, builds its controls and runs its Open event; the
    // window registry keeps it open once this reference is gone.
    DefaultInstance<ostrel>();
}

int runOstrel(int argc, char** argv) {
    bool started = false;
    const int status = runApplication(argc, argv, EarlyStartup, [&started] {
        LateStartup();
        started = true;
    });
    // A start-up that failed has been reported to the user; the exit status says so too,
    // rather than passing the run off as a success.
    return started ? status : kStartupFailed;
}
