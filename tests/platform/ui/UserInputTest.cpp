/*
 * Drives an InputWindow's controls with QTest mouse and key input and checks the events each
 * action raises, recorded in order as strings in events. The label, text area, text field, combo
 * box, cancel push button and canvas are each added and placed through add. The fixture makes a
 * fresh window before each test and closes it after. Further tests check that a combo box keeps
 * its text while its rows are replaced, that a disabled button ignores input, that the media
 * library loads only with the first MoviePlayer, and that a player on a generated MJPEG AVI fires
 * Play once the movie's size is known and keeps that size under AutoResize.
 */
#include "MjpegAvi.h"
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MoviePlayer.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"
#include "support/Await.h"
#include "support/MediaEnvironment.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace {

// Every control of the window records the events the user's actions raise.
class InputWindow : public Window {
public:
    // Each entry is the control's name, the event, and its text or coordinates. Tests clear it
    // before each case.
    std::vector<std::string> events;

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 400, 300, "Input");
        }));
    }
    void CreateControls() override {
        auto& label = add<Label>("label", 10, 10, 100, 20);
        // The label's handler returns false and the canvas's returns true; each click must still
        // record exactly one entry.
        label.MouseDown.bind([this](Label&, int x, int y) {
            events.push_back("label MouseDown " + std::to_string(x) + "," + std::to_string(y));
            return false;
        });
        auto& area = add<TextArea>("area", 10, 40, 100, 60);
        // Records the text after every change, so typing "ab" gives "area a" and then "area ab".
        area.TextChange.bind([this](TextArea& a) { events.push_back("area " + a.Text()); });
        auto& field = add<TextField>("field", 10, 110, 100, 20);
        field.TextChange.bind([this](TextField& f) { events.push_back("field " + f.Text()); });
        auto& combo = add<ComboBox>("combo", 10, 140, 100, 20);
        // The two rows the combo-box tests rely on: index 1 is 101GOPRO.
        combo.AddRow("100GOPRO");
        combo.AddRow("101GOPRO");
        combo.TextChanged.bind([this](ComboBox& c) { events.push_back("combo " + c.Text()); });
        auto& button = add<PushButton>("button", 10, 170, 80, 20);
        // Cancel is set true, so that Escape in the window triggers this button's Action.
        SetProperties(button, buildDescription([](DescriptionWriter& d) {
                          d.string("Caption", "Cancel").boolean("Cancel", true);
                      }));
        button.Action.bind([this](PushButton&) { events.push_back("button Action"); });
        auto& canvas = add<Canvas>("canvas", 200, 10, 100, 100);
        canvas.MouseDown.bind([this](Canvas&, int x, int y) {
            events.push_back("canvas MouseDown " + std::to_string(x) + "," + std::to_string(y));
            return true;
        });
    }

private:
    // Adds a control of type C under name and sets only its place. The returned reference is to
    // the control the window now holds.
    template <class C> C& add(const char* name, int left, int top, int width, int height) {
        auto& control = static_cast<C&>(AddControl(name, std::make_unique<C>()));
        SetProperties(control, buildDescription([&](DescriptionWriter& d) {
                          placeRecords(d, left, top, width, height);
                      }));
        return control;
    }
};

class UserInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        installUnhandledExceptionReport();
        // Made in SetUp so that each test gets a fresh window with empty events.
        window = DefaultInstance<InputWindow>();
    }
    void TearDown() override {
        // The fixture's reference is dropped before closeAll closes every window.
        window.reset();
        window_registry::closeAll();
    }
    // The name must be that of a control the window holds, because the result of ControlByName is
    // dereferenced without a check.
    QWidget* widgetNamed(const char* name) {
        return widgetOf(*static_cast<RectControl*>(window->ControlByName(name)));
    }

    ScriptedDesktopScope desktop;
    std::shared_ptr<InputWindow> window;
};

TEST_F(UserInputTest, UserActionsRaiseTheirEvents) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"click on a label",
         [&] { QTest::mouseClick(widgetNamed("label"), Qt::LeftButton, {}, QPoint(5, 7)); },
         {"label MouseDown 5,7"}},
        {"click on a canvas",
         [&] { QTest::mouseClick(widgetNamed("canvas"), Qt::LeftButton, {}, QPoint(50, 60)); },
         {"canvas MouseDown 50,60"}},
        {"typing into a text area",
         [&] {
             // Keys go to the widget that takes the focus for the control.
             QWidget* area = widgetNamed("area");
             // Sends the keys to the focus proxy when there is one, and to the widget itself
             // otherwise.
             QTest::keyClicks(area->focusProxy() ? area->focusProxy() : area, "ab");
         },
         {"area a", "area ab"}},
        {"typing into a text field",
         [&] { QTest::keyClicks(widgetNamed("field"), "x"); },
         {"field x"}},
        {"choosing a row of a combo box",
         [&] { static_cast<QComboBox*>(widgetNamed("combo"))->setCurrentIndex(1); },
         {"combo 101GOPRO"}},
        {"clicking a push button",
         [&] { QTest::mouseClick(widgetNamed("button"), Qt::LeftButton); },
         {"button Action"}},
        {"escape answers the cancel button",
         [&] {
             // The frame must be active for Escape to reach the cancel button, so the code waits
             // for activation before pressing the key.
             windowSide(*window)->frame->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(windowSide(*window)->frame));
             QTest::keyClick(windowSide(*window)->frame, Qt::Key_Escape);
         },
         {"button Action"}},
    };
    // Events are cleared per case, so each case sees only what its own action raised.
    for (const auto& c : cases) {
        window->events.clear();
        c.act();
        EXPECT_EQ(window->events, c.expected) << c.name;
    }
}

// The Refresh command empties the media folder chooser's rows and gives it its initial row,
// then lists the folder its text names: a folder the user picked or typed must still be named.
TEST_F(UserInputTest, AComboBoxKeepsWhatTheUserPickedOrTypedWhenItsRowsAreReplaced) {
    auto* combo = static_cast<QComboBox*>(widgetNamed("combo"));
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string text;
    };
    const Case cases[] = {
        {"a row picked", [&] { combo->setCurrentIndex(1); }, "101GOPRO"},
        {"a name typed",
         [&] {
             combo->lineEdit()->clear();
             QTest::keyClicks(combo->lineEdit(), "102GOPRO");
         },
         "102GOPRO"},
        {"a name typed over a picked row",
         [&] {
             combo->setCurrentIndex(1);
             combo->lineEdit()->selectAll();
             QTest::keyClicks(combo->lineEdit(), "105GOPRO");
         },
         "105GOPRO"},
        {"a typed name confirmed with Return",
         [&] {
             combo->lineEdit()->clear();
             QTest::keyClicks(combo->lineEdit(), "103GOPRO");
             QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
         },
         "103GOPRO"},
    };
    auto& control = window->ControlAs<ComboBox>("combo");
    for (const auto& c : cases) {
        // Each case starts from the same two rows and the text 100GOPRO before the user's action
        // runs.
        control.DeleteAllRows();
        control.AddRow("100GOPRO");
        control.AddRow("101GOPRO");
        control.setText("100GOPRO");
        c.act();
        ASSERT_EQ(control.Text(), c.text) << c.name;
        // Cleared so that only events raised by replacing the rows are counted.
        window->events.clear();

        control.DeleteAllRows();
        EXPECT_EQ(control.Text(), c.text) << c.name << ", rows emptied";
        // After the rows are emptied and the initial value is set, the text must still be the
        // user's, with a single 100GOPRO row, and the widget must show that text too.
        control.setInitialValue("100GOPRO");
        EXPECT_EQ(control.Text(), c.text) << c.name << ", initial value set";
        EXPECT_EQ(control.ListCount(), 1) << c.name;
        EXPECT_EQ(control.List(0), "100GOPRO") << c.name;
        EXPECT_EQ(combo->currentText().toStdString(), c.text) << c.name << ": what the user sees";
        // Posted events are delivered before the check, so a queued text change would be seen
        // here.
        runPostedEvents();
        EXPECT_TRUE(window->events.empty()) << c.name << ": the text never changed";
    }
}

TEST_F(UserInputTest, DisabledControlsTakeNoInput) {
    auto& button = window->ControlAs<PushButton>("button");
    button.setEnabled(false);
    // Neither a click on the widget nor a call to Push may fire Action while the button is
    // disabled.
    QTest::mouseClick(widgetOf(button), Qt::LeftButton);
    button.Push();
    EXPECT_TRUE(window->events.empty());
    EXPECT_FALSE(widgetOf(button)->isEnabled());
}

// Whether Qt's media system is loaded in this process.
bool mediaSystemLoaded() {
    // Reads the process's own memory map, which lists the loaded libraries. The function returns
    // false if the map cannot be opened.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Read as the process starts, before any test has made a player.
const bool kMediaSystemAtStart = mediaSystemLoaded();

// Linked into the application, the media system's many libraries were loaded and bound before
// its first window could show, though that window plays no movie.
TEST_F(UserInputTest, TheMediaSystemComesWithTheFirstMoviePlayer) {
    // The library must be absent at start and loaded once a MoviePlayer exists.
    EXPECT_FALSE(kMediaSystemAtStart);
    MoviePlayer player;
    EXPECT_TRUE(mediaSystemLoaded());
}

TEST_F(UserInputTest, MovieFromAURLKnowsItsSizeOnlyOnceLoaded) {
    // The movie keeps the URL it was given and reports a size of 0 by 0 until it has loaded.
    auto movie = OpenURLMovie("http://127.0.0.1:8080/videos/DCIM/100GOPRO/GL010001.LRV");
    EXPECT_EQ(movie->url(), "http://127.0.0.1:8080/videos/DCIM/100GOPRO/GL010001.LRV");
    EXPECT_EQ(movie->MovieWidth(), 0);
    EXPECT_EQ(movie->MovieHeight(), 0);
    MoviePlayer player;
    SetProperties(player, buildDescription([](DescriptionWriter& d) {
                      d.boolean("AutoPlay", true)
                          .integer("Controller", 2)
                          .integer("PlayerType", 1)
                          .boolean("AutoResize", true);
                  }));
    EXPECT_TRUE(player.AutoPlay());
    // The player has no movie yet, so it is not playing, even with AutoPlay set.
    EXPECT_EQ(player.Movie(), nullptr);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(UserInputTest, PlayComesOnceTheMovieRunsWithItsSizeKnown) {
    QTemporaryDir folder;
    const QString path = folder.filePath("GL010001.avi");
    // Writes a 64 by 48 test movie into the temporary folder, which is removed when folder goes
    // out of scope.
    ASSERT_TRUE(mjpeg_avi::write(path, 64, 48, 20, 10));
    ignoreMediaEnvironmentMessages();
    auto& player =
        static_cast<MoviePlayer&>(window->AddControl("player", std::make_unique<MoviePlayer>()));
    SetProperties(player, buildDescription([](DescriptionWriter& d) {
                      placeRecords(d, 100, 100, 200, 150);
                      d.boolean("AutoPlay", true);
                  }));
    std::vector<std::pair<std::int64_t, std::int64_t>> plays;
    // Records the movie's size at each Play, to show that the size is known by the time Play
    // fires.
    player.Play.bind([&](MoviePlayer& p) {
        plays.emplace_back(p.Movie()->MovieWidth(), p.Movie()->MovieHeight());
    });
    player.setMovie(OpenURLMovie(QUrl::fromLocalFile(path).toString().toStdString()));
    // Play may take up to 20 seconds to come while the movie loads.
    ASSERT_TRUE(awaitCondition([&] { return !plays.empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(plays.front(), (std::pair<std::int64_t, std::int64_t>(64, 48)));
    // Waits for playback to stop before the movie file is removed with the folder.
    player.stop();
    EXPECT_TRUE(awaitCondition([&] { return !player.isPlaying(); }));
}

// The window is 400 x 300; the player, anchored on three sides, is stretched when the Play handler
// shrinks the window, as the preview window does to fit a movie.
TEST_F(UserInputTest, AnAutoResizingPlayerTakesTheMoviesSizeAndKeepsIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("GL010002.avi");
    ASSERT_TRUE(mjpeg_avi::write(path, 64, 48, 20, 10));
    ignoreMediaEnvironmentMessages();
    auto& player =
        static_cast<MoviePlayer&>(window->AddControl("player", std::make_unique<MoviePlayer>()));
    SetProperties(player, buildDescription([](DescriptionWriter& d) {
                      // The player starts at 300 by 200, anchored left, right and bottom.
                      // AutoResize is expected to give it the movie's size before Play.
                      placeRecords(d, 34, 59, 300, 200);
                      d.boolean("LockLeft", true)
                          .boolean("LockTop", false)
                          .boolean("LockRight", true)
                          .boolean("LockBottom", true)
                          .boolean("AutoPlay", true)
                          .boolean("AutoResize", true);
                  }));
    EXPECT_TRUE(player.AutoResize());
    std::vector<std::pair<int, int>> sizeAtPlay;
    // Records the player's size at Play, then shrinks the window to 164 by 148 and moves the
    // player. The checks after Play expect the 64 by 48 size and the new place to hold despite the
    // anchors.
    player.Play.bind([&](MoviePlayer& p) {
        sizeAtPlay.emplace_back(p.Width(), p.Height());
        window->setWidth(164);
        window->setHeight(148);
        p.setLeft(50);
        p.setTop(40);
    });
    player.setMovie(OpenURLMovie(QUrl::fromLocalFile(path).toString().toStdString()));
    ASSERT_TRUE(awaitCondition([&] { return !sizeAtPlay.empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(sizeAtPlay.front(), (std::pair<int, int>(64, 48)));
    EXPECT_EQ(player.Width(), 64);
    EXPECT_EQ(player.Height(), 48);
    EXPECT_EQ(player.Left(), 50);
    EXPECT_EQ(player.Top(), 40);
    // Stops playback and waits for it to end before the folder and its movie go away.
    player.stop();
    EXPECT_TRUE(awaitCondition([&] { return !player.isPlaying(); }));
}

} // namespace
