#include "shell/Startup.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"
#include "shell/MainMenuBar.h"
#include "shell/OSTREL_APP.h"
#include "shell/ShellTestSupport.h"
#include "shell/ostrel.h"
#include "support/LoopbackAddress.h"
#include "support/ScriptedDesktop.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the application's start-up and event loop in the test, in a test environment.
class Startup : public testing::Test {
protected:
    void SetUp() override {
        // Whatever a test does, an event loop it starts ends by this deadline.
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, [this] {
            m_timedOut = true;
            Quit();
        });
        m_deadline.start(10000);
    }
    void TearDown() override { testing_seam::setHandlerInterceptor(nullptr); }

    // Runs start-up with the given late step; `whileRunning` runs once the event loop does.
    int run(const std::function<void()>& lateStartup, const std::function<void()>& whileRunning) {
        return runApplication(1, argv(), EarlyStartup, [&] {
            // Posted now, so it runs only once the event loop does.
            QTimer::singleShot(0, &m_deadline, whileRunning);
            lateStartup();
        });
    }

    static char** argv() {
        static char name[] = "ostrel";
        static char* arguments[] = {name, nullptr};
        return arguments;
    }

    shell_test::ShellEnvironment m_environment{"Startup"};
    ScriptedDesktopScope m_desktop;
    QTimer m_deadline;
    bool m_timedOut = false;
};

// The window's requests go to the camera address. Unclaimed, another test process's camera
// could start there and receive them (a quit test once counted three requests too many).
TEST_F(Startup, TheCameraAddressIsClaimedAgainstOtherTestsCameras) {
    ASSERT_EQ(cameraAddress().rfind("127.0.0.", 0), 0u) << cameraAddress();
    LoopbackAddressClaim camerasClaim;
    EXPECT_FALSE(camerasClaim.claim(cameraAddress())) << cameraAddress();
}

TEST_F(Startup, TheApplicationObjectHasItsMenuBarBeforeTheMainWindowOpens) {
    struct Seen {
        bool appRegistered = false;
        std::shared_ptr<MenuBar> appMenuBar;
    };
    std::vector<Seen> seenAtOpen;
    testing_seam::setHandlerInterceptor([&](std::string_view handler) {
        if (handler == "FVFIELDlbl_Open") {
            auto* app = dynamic_cast<OSTREL_APP*>(appObject());
            seenAtOpen.push_back({app != nullptr, app ? app->MenuBar() : nullptr});
        }
        return true;
    });
    bool windowOpen = false;
    std::shared_ptr<MenuBar> windowMenuBar;

    run(LateStartup, [&] {
        const auto window = DefaultInstance<ostrel>();
        windowOpen = window->Visible() && !window->isClosed();
        windowMenuBar = window->MenuBar();
        EXPECT_EQ(&App(), appObject());
        Quit();
    });

    EXPECT_FALSE(m_timedOut);
    ASSERT_EQ(seenAtOpen.size(), 1u) << "the main window opened once, during start-up";
    EXPECT_TRUE(seenAtOpen[0].appRegistered);
    EXPECT_EQ(seenAtOpen[0].appMenuBar, MainMenuBar::instance());
    EXPECT_TRUE(windowOpen);
    EXPECT_EQ(windowMenuBar, MainMenuBar::instance()) << "window and application share it";
    EXPECT_TRUE(m_desktop->calls.empty());
}

TEST_F(Startup, ClosingTheLastWindowQuitsOnceAutoQuitIsOn) {
    run(
        [] {
            LateStartup();
            App().setAutoQuit(true);
        },
        [] { DefaultInstance<ostrel>()->Close(); });
    EXPECT_FALSE(m_timedOut) << "the event loop went on after the last window closed";
    EXPECT_EQ(window_registry::openWindowCount(), 0);
}

TEST_F(Startup, ChoosingQuitEndsTheApplication) {
    QTimer::singleShot(0, &m_deadline, [] { DefaultInstance<ostrel>()->FileQuit().choose(); });
    EXPECT_NE(runOstrel(1, argv()), kStartupFailed);
    EXPECT_FALSE(m_timedOut) << "Quit did not end the event loop";
    EXPECT_EQ(window_registry::openWindowCount(), 0) << "the quit closes every window";
}

TEST_F(Startup, AnExceptionEscapingStartUpIsReportedAndSkipsTheEventLoop) {
    bool loopRan = false;
    run(
        [] {
            LateStartup();
            throw IOException("the disk went away");
        },
        [&] { loopRan = true; });
    const auto boxes = m_desktop->callsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("the disk went away"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(loopRan);
}

// Fault guarded: a start-up that died before the event loop used to end the process with
// status 0, as if the run had succeeded.
TEST_F(Startup, AFailedStartUpEndsWithAFailureStatus) {
    testing_seam::setHandlerInterceptor([](std::string_view handler) -> bool {
        if (handler == "FVFIELDlbl_Open") {
            throw IOException("the main window could not open");
        }
        return false;
    });
    EXPECT_EQ(runOstrel(1, argv()), kStartupFailed);
    EXPECT_FALSE(m_timedOut);
    EXPECT_EQ(m_desktop->callsOf("MsgBox").size(), 1u);
}

TEST_F(Startup, AppRefusesAMissingOrForeignApplicationObject) {
    const struct {
        const char* what;
        std::function<void()> registerObject;
    } cases[] = {
        {"none registered",
         [] {
         }},
        {"a plain Application",
         [] {
             registerAppObject(std::make_unique<Application>());
         }},
    };
    for (const auto& c : cases) {
        c.registerObject();
        EXPECT_THROW(App(), NilObjectException) << c.what;
        testing_seam::releaseAppObject();
    }
}

} // namespace
