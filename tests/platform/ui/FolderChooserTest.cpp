// The folder chooser (Settings' "Change..."): the toolkit's chooser, which the quit's key reaches.
#include "UiTestSupport.h"
#include "platform/core/Quitting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "support/Await.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {
using namespace std::chrono_literals;

// The chooser is modal, and the toolkit gives a modal window none of the application's shortcuts
// but its own: Ctrl+Q did nothing in it.
TEST(FolderChooser, QuitsOnTheQuitKeyAndAnswersAsBefore) {
    CloseWindowsAfterTest closeWindows;
    registerAppObject(std::make_unique<Application>());
    appObject()->setMenuBar(quitMenuBar());
    std::unique_ptr<Desktop> scripted = installDesktop(makeNativeDesktop());
    TempFolder home;
    std::filesystem::create_directories(home.path() / "Imports");
    struct Case {
        const char* name;
        std::function<void(QFileDialog&)> act;
        int status; // of the event loop: 0 once the application quits
        std::optional<std::string> chosen;
    } const cases[] = {
        {"the quit key",
         [](QFileDialog& chooser) {
             chooser.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
             QTest::keyClick(&chooser, Qt::Key_Q, Qt::ControlModifier);
         },
         0, std::nullopt},
        {"a folder chosen",
         [&](QFileDialog& chooser) {
             chooser.selectFile(QString::fromStdString(home.path("Imports")));
             static_cast<QDialog&>(chooser).accept();
         },
         99, home.path("Imports")},
        {"cancelled", [](QFileDialog& chooser) { chooser.reject(); }, 99, std::nullopt},
    };
    for (const Case& c : cases) {
        quit_state::runStarted();
        std::optional<std::string> chosen = "unset";
        QString caption;
        QString start;
        const int status = execUntilQuit(
            [&] {
                QTimer::singleShot(0, [&] {
                    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(chooser, nullptr) << c.name;
                    caption = chooser->windowTitle();
                    start = chooser->directory().absolutePath();
                    c.act(*chooser);
                });
                chosen = SelectFolder("Choose the import folder", home.path().string());
                if (!isQuitting()) {
                    QCoreApplication::exit(99); // as the test's deadline would
                }
            },
            20s);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(caption.toStdString(), "Choose the import folder") << c.name;
        EXPECT_EQ(start.toStdString(), home.path().string()) << c.name;
        quit_state::runEnded();
    }
    installDesktop(std::move(scripted));
    testing_seam::releaseAppObject();
}

// After Ctrl+Q in a wait, the handler runs on to its connection message, whose loop no longer
// runs: the box flashed on the screen for a frame. Once the application quits, the desktop's
// dialogs give their escape answer without showing.
TEST(FolderChooser, DialogsAnswerWithoutShowingOnceTheApplicationQuits) {
    CloseWindowsAfterTest closeWindows;
    std::unique_ptr<Desktop> scripted = installDesktop(makeNativeDesktop());
    const EventCounter shown(QCoreApplication::instance(), QEvent::Show);
    quit_state::runStarted();
    const int status = execUntilQuit(
        [] {
            Quit();
            EXPECT_EQ(MsgBox("Trying to connect.", 0), Desktop::kAnswerOK);
            EXPECT_EQ(MsgBox("GOPR0001.JPG already exists.", 35), Desktop::kAnswerCancel);
            EXPECT_EQ(SelectFolder("Choose the import folder", "/"), std::nullopt);
        },
        20s);
    quit_state::runEnded();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shown.count, 0);
    installDesktop(std::move(scripted));
}

} // namespace
