#pragma once

#include <functional>
#include <memory>
#include <string>

class MenuBar;

// The application object. A program derives its own class from it, creates one instance
// during start-up and registers it with registerAppObject.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Quit as soon as the last open window has closed. Off until set.
    bool AutoQuit() const;
    void setAutoQuit(bool autoQuit);

    std::shared_ptr<::MenuBar> MenuBar() const;
    void setMenuBar(std::shared_ptr<::MenuBar> menuBar);

    // From the build: "1.0.0", and the same with the build date, "1.0.0 (2026-12-12)".
    std::string ShortVersion() const;
    std::string LongVersion() const;

    // Ends the event loop (nested ones included) and with it the application.
    void quit();

private:
    bool m_autoQuit = false;
    std::shared_ptr<::MenuBar> m_menuBar;
};

// Registers the one application object; NilObjectException for nullptr, RuntimeException when
// one is registered already. It lives until runApplication returns.
void registerAppObject(std::unique_ptr<Application> app);
// The registered application object, nullptr before registration.
Application* appObject();

// Ends the event loop; also before it started, so that it does not start. From then on the
// application is quitting until its run ends (isQuitting, platform/core/Quitting.h).
void Quit();

// The process's run: creates the toolkit's application (unless one exists), installs the
// unhandled-exception report, runs earlyStartup, the toolkit's initialisation, lateStartup
// and the event loop until the application quits. An exception escaping a step is reported
// and skips the later steps. Afterwards every window is closed and the application object
// released. Returns the exit status.
int runApplication(int argc, char** argv, const std::function<void()>& earlyStartup,
                   const std::function<void()>& lateStartup);

// Makes unhandled exceptions show a message box through the desktop seam (besides the line on
// standard error). runApplication installs it; tests that run handlers without it call this.
void installUnhandledExceptionReport();

namespace testing_seam {
// Drops the registered application object (tests that register one outside runApplication).
void releaseAppObject();
} // namespace testing_seam
