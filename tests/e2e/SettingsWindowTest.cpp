// The Settings window, opened as the user opens it: a click on the main window's Settings tool
// button, which waits until the window closes. The steps inside run from the event loop that
// the modal window runs; the folder dialog and the browser go through the scripted desktop.
#include "Await.h"
#include "FileBytes.h"
#include "MainWindowFixture.h"
#include "MainWindowInput.h"

#include "platform/ui/WindowPrivate.h"
#include "shell/OSTREL_APP.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#ifndef OSTREL_WEB_PAGE
#error "the tests need the product's web page"
#endif

namespace {

class SettingsWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        installUnhandledExceptionReport();
        m_camera.stop(); // the settings need no camera; nothing answers the opening's requests
        m_window = open();
    }
    void TearDown() override {
        // Releasing the main window before the base class tears down means the window is gone
        // before anything the base set up is undone.
        m_window.reset();
        MainWindowFixture::TearDown();
    }

    // Clicks the Settings tool button and runs `inside` once the window is open and modal. The
    // click returns when the window has closed; a window that `inside` leaves open is closed
    // and fails the test.
    void withSettings(const std::function<void(Settings&)>& inside) {
        // Set once the click has returned; a poll still queued after that stops instead of
        // rescheduling itself forever.
        bool clickReturned = false;
        bool ran = false;
        // The step polls from the event loop that the modal window runs, every millisecond, until
        // the Settings window is both registered and the active modal widget.
        std::function<void()> step = [&] {
            if (clickReturned) {
                return;
            }
            auto* modal = QApplication::activeModalWidget();
            auto open = std::dynamic_pointer_cast<Settings>(
                window_registry::defaultInstance(typeid(Settings)));
            // All three must hold. Before the frame is shown, or while another modal widget is on
            // top, the step waits another round instead of running `inside` too early.
            if (!modal || !open || modal != WindowPrivate::get(open.get())->frame) {
                QTimer::singleShot(1, step);
                return;
            }
            ran = true;
            inside(*open);
            // The click cannot return while the modal window stays open, so the window is closed
            // here as well as reported.
            if (!open->isClosed()) {
                ADD_FAILURE() << "the steps left the Settings window open";
                open->Close();
            }
        };
        // This is queued before the click because the click blocks in the modal loop; the
        // zero-delay timer is what first runs inside that loop.
        QTimer::singleShot(0, step);
        clickToolItem(*m_window, m_window->Toolbar11().Settings);
        clickReturned = true;
        // If `ran` is still false, the click returned without the step ever finding a modal
        // Settings window.
        EXPECT_TRUE(ran) << "the Settings window did not open modally";
        EXPECT_EQ(window_registry::defaultInstance(typeid(Settings)), nullptr)
            << "the click returns once the window has closed";
    }

    // The visibility assert makes a click aimed at a button on the hidden page fail the test
    // rather than go unnoticed; ASSERT returns only from this helper.
    static void click(const RectControl& button) {
        ASSERT_TRUE(widgetOf(button)->isVisible());
        QTest::mouseClick(widgetOf(button), Qt::LeftButton);
    }

    // Pages count from 0 here: 0 is Destination Folder and 1 is About. The click lands on the
    // tab's centre, as a user's would, and the panel's Value must then follow.
    static void showPage(Settings& settings, int page) {
        auto* tabs = static_cast<QTabWidget*>(widgetOf(settings.TabPanel1()));
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(settings.TabPanel1().Value(), page);
    }

    // Typing replaces the field's text; letters beyond ASCII come as the keyboard's text, as a
    // keyboard layout that has them delivers them.
    static void type(const TextField& field, const QString& text) {
        // Selecting all and deleting first empties the field, so the typed text replaces the old
        // text instead of being added to it.
        auto* edit = static_cast<QLineEdit*>(widgetOf(field));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar letter : text) {
            // Code points below 0x80 go through keyClick. Anything else, such as É (0xC9), is sent
            // as a key event with key 0 that carries only the text.
            if (letter.unicode() < 0x80) {
                QTest::keyClick(edit, letter.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }

    std::string settingsFile() const {
        // This is the file Save writes, under the fixture's home folder; the tests compare its
        // bytes or check that it is absent.
        return (m_home.path() / "data" / "ostrelforGoPro" / "settings.txt").string();
    }

    // Opened in SetUp and released in TearDown; every test drives this one main window.
    std::shared_ptr<ostrel> m_window;
};

TEST_F(SettingsWindow, IsBuiltFromItsLayoutWithTheDestinationPageShown) {
    // `page` is the control's 1-based TabPanelIndex; the panel's own Value is 0-based.
    struct Control {
        const char* name;
        int left, top, width, height;
        int page;
        std::string text;
    };
    // The table has nine rows, while ControlCount expects ten; the tab panel is checked on its
    // own, not through the table.
    const Control controls[] = {
        {"CancelPB", 300, 117, 80, 20, 1, "Cancel"},
        {"SaveLPB", 184, 117, 104, 20, 1, "Save && Close"},
        {"BrowsePB", 276, 69, 104, 20, 1, "Change..."},
        {"DestLocTF", 20, 68, 244, 22, 1, ""},
        {"Label1", 20, 45, 170, 20, 1, "Your Destination Folder is:"},
        {"appnameLB", 20, 45, 360, 20, 2, ""},
        {"CompanyLB", 20, 66, 360, 20, 2, ""},
        {"CopyrightLB", 20, 87, 360, 20, 2, ""},
        {"closePB", 300, 117, 80, 20, 2, "Close"},
    };
    withSettings([&](Settings& settings) {
        EXPECT_EQ(settings.Title(), "Settings");
        EXPECT_EQ(settings.Width(), 400);
        EXPECT_EQ(settings.Height(), 150);
        EXPECT_FALSE(settings.Resizeable());
        EXPECT_EQ(settings.ControlCount(), 10);
        // The two tab captions are separated by a carriage return.
        EXPECT_EQ(settings.TabPanel1().TabDefinition(),
                  "Destination Folder\rAbout ostrel for GoPro");
        EXPECT_EQ(settings.TabPanel1().Value(), 0);
        EXPECT_EQ(settings.TabPanel1().Width(), 400);
        EXPECT_EQ(settings.TabPanel1().Height(), 150);
        EXPECT_TRUE(settings.CancelPB().Cancel());
        for (const Control& c : controls) {
            const auto* control = dynamic_cast<RectControl*>(settings.ControlByName(c.name));
            ASSERT_NE(control, nullptr) << c.name;
            EXPECT_EQ(control->Left(), c.left) << c.name;
            EXPECT_EQ(control->Top(), c.top) << c.name;
            EXPECT_EQ(control->Width(), c.width) << c.name;
            EXPECT_EQ(control->Height(), c.height) << c.name;
            EXPECT_EQ(control->TabPanelIndex(), c.page) << c.name;
            EXPECT_EQ(control->InitialParent(), "TabPanel1") << c.name;
            // Only controls with page 1 are visible, because the panel opens on tab 0.
            EXPECT_EQ(widgetOf(*control)->isVisible(), c.page == 1)
                << c.name << ": the first page is shown";
            // Label text is compared only on the first page. The About labels are filled in when
            // the window opens, and the About test checks them.
            if (const auto* button = dynamic_cast<const PushButton*>(control)) {
                EXPECT_EQ(button->Caption(), c.text) << c.name;
            } else if (const auto* label = dynamic_cast<const Label*>(control);
                       label && c.page == 1) {
                EXPECT_EQ(label->Text(), c.text) << c.name;
            }
        }
        // Switching to the second tab must flip every control's visibility.
        showPage(settings, 1);
        for (const Control& c : controls) {
            const auto* control = dynamic_cast<RectControl*>(settings.ControlByName(c.name));
            EXPECT_EQ(widgetOf(*control)->isVisible(), c.page == 2) << c.name << ", second page";
        }
        // Closing here lets withSettings see the window closed, so it reports no failure.
        settings.Close();
    });
}

// Each way of leaving starts from an edited field. Afterwards the store, the settings file and the
// Import button must all be as they were, and the next opening shows the store again.
TEST_F(SettingsWindow, OpeningShowsTheStoreAndLeavingWithoutSaveChangesNothing) {
    m_window->ImportLTF().setText("/media/Imports");
    const std::string fileBefore = contentOf(settingsFile());
    struct Case {
        const char* name;
        std::function<void(Settings&)> leave;
    };
    const Case cases[] = {
        {"Cancel",
         [](Settings& s) {
             click(s.CancelPB());
         }},
        {"Close on the About page",
         [](Settings& s) {
             showPage(s, 1);
             click(s.closePB());
         }},
        {"the Escape key",
         [](Settings& s) {
             // The frame is activated and the test waits until it is active, so that the Escape
             // key reaches this window.
             QWidget* frame = WindowPrivate::get(&s)->frame;
             frame->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
             // CancelPB is the cancel button, as the first test checks, so Escape on the field
             // should leave the window the same way Cancel does.
             QTest::keyClick(widgetOf(s.DestLocTF()), Qt::Key_Escape);
         }},
        {"the close box",
         [](Settings& s) {
             WindowPrivate::get(&s)->frame->close();
         }},
    };
    for (const auto& c : cases) {
        // Import is disabled before each opening, so the check after it shows that only Save
        // enables it.
        m_window->Toolbar11().Import->setEnabled(false);
        withSettings([&](Settings& settings) {
            EXPECT_EQ(settings.DestLocTF().Text(), "/media/Imports") << c.name;
            type(settings.DestLocTF(), "/elsewhere");
            EXPECT_EQ(settings.DestLocTF().Text(), "/elsewhere") << c.name;
            c.leave(settings);
        });
        EXPECT_EQ(m_window->ImportLTF().Text(), "/media/Imports") << c.name;
        EXPECT_EQ(contentOf(settingsFile()), fileBefore) << c.name;
        EXPECT_FALSE(m_window->Toolbar11().Import->Enabled()) << c.name;
    }
    // The next opening shows the store again, not the last edit.
    withSettings([](Settings& settings) {
        EXPECT_EQ(settings.DestLocTF().Text(), "/media/Imports");
        click(settings.CancelPB());
    });
    EXPECT_TRUE(messages().empty());
}

// Save writes the settings file first, and only then the store; it enables the Import tool
// button and closes the window, however the write went.
TEST_F(SettingsWindow, SaveWritesTheFileThenTheStore) {
    struct Case {
        const char* name;
        std::optional<QString> typed; // none: the field is left as it opened
        std::function<void()> before;
        std::string store;
        std::optional<std::string> fileBytes; // none: no file
    };
    // Left unchanged, the field shows this path, so the first case expects the store and the file
    // to hold it.
    const std::string pictures = (m_home.path() / "Pictures").string();
    // The cases run in order and share state. The last two expect the store to still hold the
    // third case's accented path, because their write fails and the store is then not updated.
    const Case cases[] = {
        {"unchanged field", std::nullopt, [] {}, pictures, pictures},
        {"an empty field", QString(), [] {}, "", std::string()},
        {"accented letters, written as Windows-1252", QString::fromUtf8("/media/Fotos/Été à Noël"),
         [] {}, "/media/Fotos/Été à Noël", std::string("/media/Fotos/\xC9t\xE9 \xE0 No\xEBl")},
        {"the settings folder gone", QStringLiteral("/media/Other"),
         [&] { std::filesystem::remove_all(m_home.path() / "data" / "ostrelforGoPro"); },
         "/media/Fotos/Été à Noël", std::nullopt},
        {"no application-data folder at all", QStringLiteral("/media/Other"),
         [] { testing_seam::setApplicationDataFolder(""); }, "/media/Fotos/Été à Noël",
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Runs before the window opens, so the removed folder or the emptied data-folder setting
        // is in effect when Save writes.
        c.before();
        m_window->Toolbar11().Import->setEnabled(false);
        withSettings([&](Settings& settings) {
            if (c.typed) {
                type(settings.DestLocTF(), *c.typed);
            }
            click(settings.SaveLPB());
            EXPECT_TRUE(settings.isClosed()) << c.name;
        });
        EXPECT_EQ(m_window->ImportLTF().Text(), c.store) << c.name;
        if (c.fileBytes) {
            EXPECT_EQ(contentOf(settingsFile()), *c.fileBytes) << c.name;
        } else {
            // Without the settings folder, or without any data folder, Save leaves no file behind.
            EXPECT_FALSE(std::filesystem::exists(settingsFile())) << c.name;
        }
        EXPECT_TRUE(m_window->Toolbar11().Import->Enabled()) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
    }
}

// A failure that is no input/output error while Save runs still leaves the window as any Save
// does (button enabled, window closed); the failure is then reported as an unexpected one.
TEST_F(SettingsWindow, AnUnexpectedFailureDuringSaveStillEnablesImportAndCloses) {
    // Making the store's TextChange throw fails the step that comes after the file write. That is
    // why the file holds the typed path while the failure is still reported.
    m_window->ImportLTF().TextChange.bind(
        [](TextField&) { throw NilObjectException("the store went missing"); });
    m_window->Toolbar11().Import->setEnabled(false);
    withSettings([](Settings& settings) {
        type(settings.DestLocTF(), "/media/Imports");
        click(settings.SaveLPB());
    });
    EXPECT_TRUE(m_window->Toolbar11().Import->Enabled());
    EXPECT_EQ(contentOf(settingsFile()), "/media/Imports");
    // Exactly one message is expected: the report of the unexpected failure, carrying the thrown
    // text.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("the store went missing"), std::string::npos) << messages()[0];
}

TEST_F(SettingsWindow, ChangeFillsTheFieldWithTheChosenFolderOnly) {
    m_window->ImportLTF().setText("/media/Imports");
    struct Case {
        const char* name;
        // No value stands for a cancelled folder dialog; the field must then keep the store's
        // path.
        std::optional<std::string> chosen;
        std::string field;
    };
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, "/media/Imports"},
        {"a folder chosen", "/media/Chosen Folder", "/media/Chosen Folder"},
    };
    for (const auto& c : cases) {
        // The scripted desktop answers each SelectFolder call from this list, so every case
        // supplies exactly one answer.
        m_desktop->folders = {c.chosen};
        withSettings([&](Settings& settings) {
            click(settings.BrowsePB());
            EXPECT_EQ(settings.DestLocTF().Text(), c.field) << c.name;
            click(settings.CancelPB());
        });
        ASSERT_EQ(m_desktop->callsOf("SelectFolder").size(), 1u) << c.name;
        EXPECT_EQ(m_desktop->callsOf("SelectFolder")[0].text, "") << c.name << ": no prompt";
        EXPECT_EQ(m_desktop->callsOf("SelectFolder")[0].title, "") << c.name << ": no start";
        EXPECT_EQ(m_window->ImportLTF().Text(), "/media/Imports")
            << c.name << ": the store changes only by Save";
        // Clearing the recorded calls makes the next case's count of one count only its own
        // dialog.
        m_desktop->calls.clear();
    }
}

TEST_F(SettingsWindow, TheAboutPageNamesTheProductItsWebPageAndVersions) {
    withSettings([](Settings& settings) {
        showPage(settings, 1);
        // An empty version would let the name check pass with a trailing space only, and would
        // blur the comparison with the long version below.
        ASSERT_FALSE(App().ShortVersion().empty());
        EXPECT_EQ(settings.appnameLB().Text(), "ostrel for GoPro " + App().ShortVersion());
        EXPECT_EQ(settings.CompanyLB().Text(), OSTREL_WEB_PAGE);
        EXPECT_EQ(settings.CompanyLB().TextColor(), Color{0x0049FF});
        EXPECT_EQ(settings.CopyrightLB().Text(), App().LongVersion());
        EXPECT_NE(settings.CopyrightLB().Text(), settings.appnameLB().Text());
        // The click at (10, 8) lands on the label's text. It should open the web page through the
        // desktop while leaving the window open.
        QTest::mouseClick(widgetOf(settings.CompanyLB()), Qt::LeftButton, {}, QPoint(10, 8));
        EXPECT_FALSE(settings.isClosed());
        click(settings.closePB());
    });
    // The desktop calls are read after the window has closed, since they stay recorded; one
    // ShowURL with the product's page is expected.
    const auto opened = m_desktop->callsOf("ShowURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, OSTREL_WEB_PAGE);
}

} // namespace
