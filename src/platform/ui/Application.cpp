#include "platform/ui/Application.h"

#include "platform/core/Exceptions.h"
#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/core/Quitting.h"
#include "platform/core/UnhandledException.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QThread>

#ifndef OSTREL_VERSION
#define OSTREL_VERSION "0.0.0"
#endif
#ifndef OSTREL_BUILD_DATE
#define OSTREL_BUILD_DATE "unknown date"
#endif

namespace {
std::unique_ptr<Application>& registeredApp() {
    static std::unique_ptr<Application> instance;
    return instance;
}

std::string reportText(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const RuntimeException& e) {
        std::string text = std::string("An exception of class ") + e.kind() + " was not handled.";
        if (!e.Message().empty()) {
            text += "\n" + e.Message();
        }
        return text;
    } catch (const std::exception& e) {
        return std::string("An exception was not handled.\n") + e.what();
    } catch (...) {
        return "An exception was not handled.";
    }
}
} // namespace

Application::Application() = default;
Application::~Application() = default;

bool Application::AutoQuit() const {
    return m_autoQuit;
}
void Application::setAutoQuit(bool autoQuit) {
    m_autoQuit = autoQuit;
}
std::shared_ptr<MenuBar> Application::MenuBar() const {
    return m_menuBar;
}
void Application::setMenuBar(std::shared_ptr<::MenuBar> menuBar) {
    m_menuBar = std::move(menuBar);
}
std::string Application::ShortVersion() const {
    return OSTREL_VERSION;
}
std::string Application::LongVersion() const {
    return OSTREL_VERSION " (" OSTREL_BUILD_DATE ")";
}
void Application::quit() {
    Quit();
}

void registerAppObject(std::unique_ptr<Application> app) {
    if (!app) {
        throw NilObjectException("no application object to register");
    }
    if (registeredApp()) {
        throw RuntimeException("an application object is registered already");
    }
    registeredApp() = std::move(app);
}

Application* appObject() {
    return registeredApp().get();
}

void Quit() {
    // A quit asked for before the event loop runs keeps the loop from starting.
    quit_state::quitAsked();
    // Leaves every running event loop of the thread, the nested ones of modal windows too.
    // Without a running loop the toolkit would keep the request and refuse every later loop.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

void installUnhandledExceptionReport() {
    setUnhandledExceptionReporter([](std::exception_ptr exception) {
        const std::string text = reportText(exception);
        if (ui_support::PaintScope::active()) {
            // A modal box inside a paint would paint again inside the paint: show it next.
            held_wait::callSoon(qApp, [text] { callGuarded([&] { MsgBox(text); }); });
            return;
        }
        MsgBox(text);
    });
}

int runApplication(int argc, char** argv, const std::function<void()>& earlyStartup,
                   const std::function<void()>& lateStartup) {
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    QGuiApplication::setQuitOnLastWindowClosed(false);
    quit_state::runStarted();
    installUnhandledExceptionReport();

    int status = 0;
    bool running = !earlyStartup || callGuarded(earlyStartup);
    // The toolkit initialised itself with the QApplication; nothing else is pending here.
    running = running && (!lateStartup || callGuarded(lateStartup));
    if (running && !isQuitting()) {
        try {
            status = QApplication::exec();
        } catch (...) {
            reportUnhandledException(std::current_exception());
        }
    }

    callGuarded([] { window_registry::closeAll(); });
    testing_seam::releaseAppObject();
    // The closed windows' widgets were left for the loop to delete; it runs no more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setUnhandledExceptionReporter(nullptr);
    quit_state::runEnded();
    return status;
}

namespace testing_seam {
void releaseAppObject() {
    registeredApp().reset();
}
} // namespace testing_seam
