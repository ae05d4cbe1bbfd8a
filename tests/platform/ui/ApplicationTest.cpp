/*
 * Tests runApplication's start and end: it calls the early step, then the late step, then runs the
 * event loop and returns its status. The fixture arms a five-second single-shot timer that sets
 * timedOut and calls Quit, so a loop that never ends fails the test rather than hanging it.
 * TearDown closes all windows and releases the application object, since registerAppObject refuses
 * a second one. ScriptedDesktopScope records desktop calls such as MsgBox so that they can be
 * checked.
 */
#include "platform/ui/Application.h"
#include "UiTestSupport.h"
#include "platform/ui/Window.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // opens is a static count shared by every test, so it is reset here.
        CountingWindow::opens = 0;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [this] {
            timedOut = true;
            Quit();
        });
    }
    void TearDown() override {
        window_registry::closeAll();
        testing_seam::releaseAppObject();
    }
    // argv is built from a local writable array because runApplication takes char*; the array
    // outlives the whole run.
    int run(const std::function<void()>& early, const std::function<void()>& late) {
        deadline.start(5000);
        char name[] = "ostrel-test";
        char* argv[] = {name, nullptr};
        const int status = runApplication(1, argv, early, late);
        deadline.stop();
        return status;
    }

    ScriptedDesktopScope desktop;
    QTimer deadline;
    bool timedOut = false;
};

TEST_F(ApplicationTest, StartsTheMainWindowAndEndsWhenItsLastWindowCloses) {
    std::vector<std::string> steps;
    const int status = run(
        [&] {
            steps.push_back("early");
            registerAppObject(std::make_unique<Application>());
        },
        [&] {
            steps.push_back("late");
            DefaultInstance<CountingWindow>();
            appObject()->setAutoQuit(true);
            // The close is posted with no delay, so it runs once the loop has started. With
            // auto-quit on, closing the last window ends the loop with status 0.
            QTimer::singleShot(0, [] { DefaultInstance<CountingWindow>()->Close(); });
        });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(steps, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(CountingWindow::opens, 1);
    EXPECT_EQ(appObject(), nullptr) << "released when the run ends";
    EXPECT_TRUE(desktop->calls.empty());
}

// A throw from either step is reported in exactly one MsgBox holding its message, the status stays
// 0 and the event loop does not run. A failing early step also keeps the late step from running.
TEST_F(ApplicationTest, AnExceptionInAStartStepIsReportedAndSkipsTheLaterSteps) {
    struct Case {
        const char* name;
        bool failEarly;
        bool failLate;
        bool lateRuns;
    };
    const Case cases[] = {
        {.name = "early start-up fails", .failEarly = true, .failLate = false, .lateRuns = false},
        {.name = "late start-up fails", .failEarly = false, .failLate = true, .lateRuns = true},
    };
    for (const auto& c : cases) {
        desktop->calls.clear();
        bool lateRan = false;
        const int status = run(
            [&] {
                if (c.failEarly) {
                    throw NilObjectException("no application object");
                }
            },
            [&] {
                lateRan = true;
                if (c.failLate) {
                    throw IOException("main window failed");
                }
            });
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_FALSE(timedOut) << c.name << ": the event loop did not run";
        EXPECT_EQ(lateRan, c.lateRuns) << c.name;
        ASSERT_EQ(desktop->callsOf("MsgBox").size(), 1u) << c.name;
        const std::string report = desktop->callsOf("MsgBox")[0].text;
        EXPECT_NE(report.find(c.failEarly ? "no application object" : "main window failed"),
                  std::string::npos)
            << c.name << ": " << report;
    }
}

TEST_F(ApplicationTest, QuitBeforeTheLoopKeepsItFromStarting) {
    // Quit before the loop starts must keep it from running; otherwise only the deadline would end
    // it, and timedOut would be set.
    const int status = run([] {}, [] { Quit(); });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(timedOut);
}

// A null object is refused with NilObjectException and a second registration with
// RuntimeException, and the first object stays registered.
TEST_F(ApplicationTest, TheApplicationObjectIsRegisteredOnce) {
    EXPECT_EQ(appObject(), nullptr);
    EXPECT_THROW(registerAppObject(nullptr), NilObjectException);
    registerAppObject(std::make_unique<Application>());
    Application* registered = appObject();
    ASSERT_NE(registered, nullptr);
    EXPECT_FALSE(registered->AutoQuit()) << "off until set";
    EXPECT_THROW(registerAppObject(std::make_unique<Application>()), RuntimeException);
    EXPECT_EQ(appObject(), registered);
}

TEST_F(ApplicationTest, VersionsComeFromTheBuild) {
    Application app;
    EXPECT_EQ(app.ShortVersion(), "1.0.0");
    // LongVersion must begin with the short version followed by " (" and end with ")".
    EXPECT_EQ(app.LongVersion().rfind(app.ShortVersion() + " (", 0), 0u) << app.LongVersion();
    EXPECT_EQ(app.LongVersion().back(), ')');
}

} // namespace
