/*
 * Exercises Window under a scripted desktop: the per-class default instance (one open window per
 * class, a new one after close, lifetime tied to references), refusal of other threads, how stored
 * description values become size limits and flags on the Qt frame and content widgets, modal
 * showing, auto-quit, edge locking on resize, reporting of handler exceptions, control lookup and
 * repaint throttling. Each test gets windows from DefaultInstance and looks inside them through
 * windowSide, widgetOf and viewOf. The test window classes read static fields while they are
 * built, so a test sets those statics before each DefaultInstance and closes the window before
 * building it again with new values.
 */
#include "platform/ui/Window.h"
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/WindowPrivate.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <thread>

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters are static and outlive a test, and the tests below compare exact counts
        // such as one open, so they start again from zero here.
        CountingWindow::opens = 0;
        CountingWindow::created = 0;
        installUnhandledExceptionReport();
    }
    void TearDown() override {
        // Closes every window the registry still holds, so a later test's DefaultInstance builds a
        // new window instead of returning one from this test; then drops any application object a
        // test registered.
        window_registry::closeAll();
        testing_seam::releaseAppObject();
    }
    // Lives for the whole test; the scripted desktop records calls such as MsgBox, which the
    // exception test reads back.
    ScriptedDesktopScope desktop;
};

// While the first window is open, a second DefaultInstance returns the same object, so neither the
// open nor the created counter moves past one.
TEST_F(WindowTest, SecondReferenceWhileOpenIsTheSameWindowAndDoesNotOpenAgain) {
    auto first = DefaultInstance<CountingWindow>();
    auto second = DefaultInstance<CountingWindow>();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(CountingWindow::opens, 1);
    EXPECT_EQ(CountingWindow::created, 1);
}

// A closed window keeps its changed control values for whoever holds it, while the next
// DefaultInstance builds a separate window from the layout, which opens a second time.
TEST_F(WindowTest, ReferenceAfterCloseBuildsANewWindowAtItsLayoutValues) {
    auto first = DefaultInstance<CountingWindow>();
    first->caption().setText("changed by a handler");
    first->Close();
    EXPECT_TRUE(first->isClosed());
    // A handler still holding the closed window can read its controls.
    EXPECT_EQ(first->caption().Text(), "changed by a handler");

    auto second = DefaultInstance<CountingWindow>();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->caption().Text(), "from the layout");
    EXPECT_EQ(CountingWindow::opens, 2);
}

TEST_F(WindowTest, ClosedWindowEndsWithItsLastReference) {
    // The shared_ptr from DefaultInstance is a temporary that ends with this statement, so only
    // the registry keeps the window.
    std::weak_ptr<CountingWindow> weak = DefaultInstance<CountingWindow>();
    EXPECT_FALSE(weak.expired()) << "the registry keeps an open window alive";
    // The locked pointer is also a temporary, so once Close drops the registry's reference no
    // owner is left and the window ends at the end of this statement.
    weak.lock()->Close();
    EXPECT_TRUE(weak.expired());
}

TEST_F(WindowTest, WindowIsVisibleOnceCreatedWithItsDescriptionValues) {
    auto window = DefaultInstance<CountingWindow>();
    EXPECT_TRUE(window->Visible());
    // Checks the Window's own properties and the Qt frame and content widgets behind it, which
    // must agree.
    EXPECT_TRUE(windowSide(*window)->frame->isVisible());
    EXPECT_EQ(window->Title(), "Counting");
    EXPECT_EQ(windowSide(*window)->frame->windowTitle().toStdString(), "Counting");
    EXPECT_EQ(window->Width(), 300);
    EXPECT_EQ(window->Height(), 200);
    EXPECT_EQ(windowSide(*window)->content->size(), QSize(300, 200));
}

TEST_F(WindowTest, WindowCreationAndCloseRefuseOtherThreads) {
    auto window = DefaultInstance<CountingWindow>();
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    // Each action runs on a fresh thread and must throw ThreadAccessingUIException; any other
    // exception escaping a std::thread ends the process.
    const Case cases[] = {
        {"creating a window",
         [] {
             DefaultInstance<CountingWindow>();
         }},
        {"closing a window",
         [window] {
             window->Close();
         }},
        {"constructing a window",
         [] {
             CountingWindow w;
         }},
    };
    for (const auto& c : cases) {
        bool refused = false;
        // Captures by reference; join runs before refused is read, so the other thread's write is
        // finished by then.
        std::thread other([&] {
            try {
                c.action();
            } catch (const ThreadAccessingUIException&) {
                refused = true;
            }
        });
        other.join();
        EXPECT_TRUE(refused) << c.name;
    }
    // The refused calls left no trace: the window is still open and was opened once only.
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(CountingWindow::opens, 1);
}

// One row of window description values; expectedContent is read by one test only, and
// maximizeButton defaults to true so rows that stop at expectedContent keep the button.
struct WindowValues {
    const char* name;
    int width, height, minWidth, minHeight, maxWidth, maxHeight;
    bool resizeable;
    int frame;
    QSize expectedContent;
    bool maximizeButton = true;
};

class DescribedWindow : public Window {
public:
    // Static because Layout runs while DefaultInstance builds the window and takes no arguments; a
    // test assigns it just before DefaultInstance.
    static inline WindowValues values{};

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, values.width, values.height, values.name);
            d.integer("MinWidth", values.minWidth)
                .integer("MinHeight", values.minHeight)
                .integer("MaxWidth", values.maxWidth)
                .integer("MaxHeight", values.maxHeight)
                .boolean("Resizeable", values.resizeable)
                .boolean("MaximizeButton", values.maximizeButton)
                .integer("Frame", values.frame);
        }));
    }
};

// Each case closes its window at the end of the loop, so the next DefaultInstance builds a new
// DescribedWindow from the new values instead of returning the open one with the old ones. In the
// second case MaxWidth still reports the stored 64 while the content stays 312 wide.
TEST_F(WindowTest, WindowDescriptionsGiveSizeLimitsAndFrame) {
    const WindowValues cases[] = {
        {"main window, no smaller than it opens", 675, 677, 675, 677, 32000, 32000, true, 0,
         QSize(675, 677)},
        {"maximum below its own width", 312, 116, 312, 116, 64, 116, true, 8, QSize(312, 116)},
        {"fixed dialog", 400, 150, 400, 150, 32000, 32000, false, 8, QSize(400, 150)},
        {"movable modal", 578, 375, 64, 64, 32000, 32000, false, 1, QSize(578, 375)},
    };
    for (const auto& c : cases) {
        DescribedWindow::values = c;
        auto window = DefaultInstance<DescribedWindow>();
        EXPECT_EQ(window->Title(), c.name);
        EXPECT_EQ(window->Frame(), c.frame) << c.name;
        EXPECT_EQ(window->Resizeable(), c.resizeable) << c.name;
        EXPECT_EQ(window->MaxWidth(), c.maxWidth) << c.name;
        EXPECT_EQ(QSize(window->Width(), window->Height()), c.expectedContent) << c.name;
        EXPECT_EQ(windowSide(*window)->content->size(), c.expectedContent) << c.name;
        EXPECT_GE(windowSide(*window)->content->minimumWidth(), c.minWidth) << c.name;
        window->Close();
    }
}

// A window manager reads the size limits and buttons of the top-level window alone: with the
// limits on the content only, a window described as fixed could be resized and maximised (the
// Settings window to the whole screen, its controls in a corner of grey).
TEST_F(WindowTest, TopLevelWindowCarriesTheDescribedLimitsAndMaximiseButton) {
    // Each case gives the minimum and maximum the top-level frame must carry. Not resizeable pins
    // both to the opening size, so 578 by 375 ignores its stored minimum of 64. Resizeable with a
    // maximum width of 64 below the minimum of 312 leaves the width unlimited, while a maximum
    // height of 116 equal to the minimum stays.
    const struct {
        WindowValues values;
        QSize minimum;
        QSize maximum;
    } cases[] = {
        {{"fixed dialog without maximise button",
          400,
          150,
          400,
          150,
          32000,
          32000,
          false,
          8,
          {},
          false},
         {400, 150},
         {400, 150}},
        {{"fixed movable modal, a smaller minimum",
          578,
          375,
          64,
          64,
          32000,
          32000,
          false,
          1,
          {},
          false},
         {578, 375},
         {578, 375}},
        {{"resizable, no smaller than it opens",
          675,
          677,
          675,
          677,
          32000,
          32000,
          true,
          0,
          {},
          true},
         {675, 677},
         {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}},
        {{"resizable, fixed height, maximum width below the minimum",
          312,
          116,
          312,
          116,
          64,
          116,
          true,
          8,
          {},
          true},
         {312, 116},
         {QWIDGETSIZE_MAX, 116}},
        {{"resizable with limits", 300, 200, 200, 100, 500, 400, true, 0, {}, true},
         {200, 100},
         {500, 400}},
    };
    for (const auto& c : cases) {
        const char* name = c.values.name;
        DescribedWindow::values = c.values;
        auto window = DefaultInstance<DescribedWindow>();
        QWidget* frame = windowSide(*window)->frame;
        ASSERT_TRUE(frame->isWindow()) << name;
        EXPECT_EQ(frame->minimumSize(), c.minimum) << name;
        EXPECT_EQ(frame->maximumSize(), c.maximum) << name;
        EXPECT_EQ(frame->size(), QSize(c.values.width, c.values.height)) << name;
        // What the window system is told.
        ASSERT_TRUE(frame->windowHandle()) << name;
        EXPECT_EQ(frame->windowHandle()->minimumSize(), c.minimum) << name;
        EXPECT_EQ(frame->windowHandle()->maximumSize(), c.maximum) << name;
        EXPECT_EQ(frame->windowHandle()->flags().testFlag(Qt::WindowMaximizeButtonHint),
                  c.values.maximizeButton)
            << name;
        window->Close();
    }
}

// The user cannot resize this window, yet setWidth and setHeight still apply, and the fixed limits
// move with them to 532 by 340.
TEST_F(WindowTest, CodeResizesAShownWindowThatTheUserCannotResize) {
    DescribedWindow::values = {"preview", 578, 375, 64, 64, 32000, 32000, false, 1, {}, false};
    auto window = DefaultInstance<DescribedWindow>();
    window->setWidth(432 + 100);
    window->setHeight(240 + 100);
    EXPECT_EQ(window->Width(), 532);
    EXPECT_EQ(window->Height(), 340);
    // The limits the window manager reads follow: the new size is again the only one.
    QWidget* frame = windowSide(*window)->frame;
    EXPECT_EQ(frame->size(), QSize(532, 340));
    EXPECT_EQ(frame->windowHandle()->minimumSize(), QSize(532, 340));
    EXPECT_EQ(frame->windowHandle()->maximumSize(), QSize(532, 340));
}

// Adds one control and then throws from CreateControls while failCreate is set; both fields are
// static so the test can switch them between builds.
class FailingWindow : public Window {
public:
    static inline bool failCreate = true;
    static inline int opens = 0;

protected:
    void CreateControls() override {
        AddControl("first", std::make_unique<Label>());
        if (failCreate) {
            throw RuntimeException("constructor failed");
        }
    }
    void Event_Open() override { ++opens; }
};

// The failed build never reaches Event_Open and leaves the registry empty. The next
// DefaultInstance then builds a new window whose control "first" is added without the
// duplicate-name error AddControl raises elsewhere.
TEST_F(WindowTest, FailedCreationPassesTheExceptionOnAndLeavesNoDefaultInstance) {
    FailingWindow::failCreate = true;
    FailingWindow::opens = 0;
    EXPECT_THROW(DefaultInstance<FailingWindow>(), RuntimeException);
    EXPECT_EQ(FailingWindow::opens, 0);
    EXPECT_EQ(window_registry::openWindowCount(), 0);

    FailingWindow::failCreate = false;
    auto window = DefaultInstance<FailingWindow>();
    EXPECT_EQ(FailingWindow::opens, 1);
    EXPECT_NE(window->ControlByName("first"), nullptr);
}

class ModalWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 200, 100, "Modal");
        }));
    }
};

TEST_F(WindowTest, ShowModalReturnsWhenTheWindowCloses) {
    auto window = DefaultInstance<ModalWindow>();
    bool closedByDeadline = false;
    QTimer closer;
    closer.setSingleShot(true);
    // Fires inside the loop ShowModal runs; DefaultInstance returns the open window, so this
    // closes the very window being shown.
    QObject::connect(&closer, &QTimer::timeout, [] { DefaultInstance<ModalWindow>()->Close(); });
    closer.start(0);
    QTimer deadline;
    deadline.setSingleShot(true);
    // Ends the loop after five seconds should the first timer fail, so that the test fails instead
    // of hanging; closedByDeadline tells the two apart.
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        closedByDeadline = true;
        window->Close();
    });
    deadline.start(5000);

    window->ShowModal();
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(closedByDeadline);
}

// A closed window shown modally stays hidden and modeless, and no event loop runs: nothing would
// ever end it.
TEST_F(WindowTest, ShowModalOnAClosedWindowReturnsAtOnce) {
    auto window = DefaultInstance<ModalWindow>();
    window->Close();
    bool loopRan = false;
    QTimer marker;
    marker.setSingleShot(true);
    // Runs only if some event loop dispatches events during ShowModal.
    QObject::connect(&marker, &QTimer::timeout, [&] {
        loopRan = true;
        // Ends a loop that should not have run, so that the test fails instead of hanging.
        for (QEventLoop* loop : windowSide(*window)->modalLoops) {
            loop->quit();
        }
    });
    marker.start(0);
    window->ShowModal();
    EXPECT_FALSE(loopRan) << "ShowModal ran an event loop";
    EXPECT_TRUE(window->isClosed());
    ASSERT_TRUE(windowSide(*window)->frame);
    EXPECT_FALSE(windowSide(*window)->frame->isVisible());
    EXPECT_EQ(windowSide(*window)->frame->windowModality(), Qt::NonModal);
}

// Made by a handler and then shown modally, a window was shown by its making, hidden and shown
// again at once to take its modality; a window manager that had not yet put it on the screen
// lost the second showing, and the application waited on a modal window nobody could see.
class OpenerWindow : public Window {
public:
    // Chooses whether the button's handler shows the window it makes modally or leaves it to show
    // itself.
    bool modal = true;

protected:
    void CreateControls() override {
        auto& button = static_cast<PushButton&>(AddControl("open", std::make_unique<PushButton>()));
        button.Action.bind([this](PushButton&) {
            const auto made = DefaultInstance<ModalWindow>();
            if (modal) {
                made->ShowModal();
            }
        });
    }
};

TEST_F(WindowTest, AWindowAHandlerMakesIsShownOnce) {
    struct Showings : QObject {
        int shows = 0;
        int hides = 0;
        // Counts Show and Hide events of top-level widgets titled "Modal", which is ModalWindow's
        // title; each case must end with exactly one of each, the hide coming from Close.
        bool eventFilter(QObject* object, QEvent* event) override {
            if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() &&
                static_cast<QWidget*>(object)->windowTitle() == QLatin1String("Modal")) {
                // The comparison counts as one or zero.
                shows += event->type() == QEvent::Show;
                hides += event->type() == QEvent::Hide;
            }
            // Returning false lets every event go on to its target.
            return false;
        }
    };
    for (const bool modal : {true, false}) {
        const char* name = modal ? "shown modally" : "left to show itself";
        Showings showings;
        QCoreApplication::instance()->installEventFilter(&showings);
        auto opener = DefaultInstance<OpenerWindow>();
        opener->modal = modal;
        bool sawItShown = false;
        const auto shown = [] {
            return windowSide(*DefaultInstance<ModalWindow>())->frame->isVisible();
        };
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            sawItShown = shown();
            DefaultInstance<ModalWindow>()->Close();
        });
        // Shown modally, Push does not return until the window closes, so the closer has to fire
        // from inside that loop; otherwise Push returns at once and the test waits for the showing
        // below.
        if (modal) {
            closer.start(0);
        }
        opener->ControlAs<PushButton>("open").Push();
        if (!modal) {
            // It shows once the handler has returned to the event loop.
            sawItShown = awaitCondition([&] {
                runPostedEvents();
                return shown();
            });
            DefaultInstance<ModalWindow>()->Close();
        }
        QCoreApplication::instance()->removeEventFilter(&showings);
        EXPECT_TRUE(sawItShown) << name;
        EXPECT_EQ(showings.shows, 1) << name;
        EXPECT_EQ(showings.hides, 1) << name << ": hidden before its close";
        // Closes the opener and the made window so the next case builds both anew.
        window_registry::closeAll();
    }
}

// With auto-quit, closing main leaves the other window open, so the loop goes on and the queued
// step runs; closing that last window then quits with status 0.
TEST_F(WindowTest, AutoQuitWaitsForTheLastOpenWindow) {
    auto app = std::make_unique<Application>();
    app->setAutoQuit(true);
    registerAppObject(std::move(app));
    auto main = DefaultInstance<CountingWindow>();
    auto other = DefaultInstance<ModalWindow>();

    bool secondStepRan = false;
    const int status = execUntilQuit([&] {
        main->Close();
        // Only reached when closing the first window did not quit.
        QTimer::singleShot(0, [&] {
            secondStepRan = true;
            other->Close();
        });
    });
    EXPECT_EQ(status, 0) << "the application quit when the last window closed";
    EXPECT_TRUE(secondStepRan);
    EXPECT_TRUE(other->isClosed());
}

TEST_F(WindowTest, ClosingWithoutAutoQuitKeepsRunning) {
    registerAppObject(std::make_unique<Application>());
    auto window = DefaultInstance<CountingWindow>();
    // Nothing quits when the only window closes, so the loop runs until exit(7), and status 7
    // rather than 0 shows no automatic quit happened.
    const int status = execUntilQuit([&] {
        window->Close();
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(status, 7);
}

// The edges a control is locked to; the others it is not.
struct Anchor {
    const char* name;
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    QRect expected; // after the window grew by 100 × 50 from 300 × 200
};

class AnchoredWindow : public Window {
public:
    explicit AnchoredWindow() = default;

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Anchors");
        }));
    }
};

TEST_F(WindowTest, LockedEdgesFollowTheWindowWhenItIsResized) {
    const Anchor anchors[] = {
        {.name = "left and top", .left = true, .top = true, .expected = QRect(10, 20, 50, 30)},
        {.name = "right only", .top = true, .right = true, .expected = QRect(110, 20, 50, 30)},
        {.name = "left and right stretch",
         .left = true,
         .top = true,
         .right = true,
         .expected = QRect(10, 20, 150, 30)},
        {.name = "bottom only", .left = true, .bottom = true, .expected = QRect(10, 70, 50, 30)},
        {.name = "all four stretch",
         .left = true,
         .top = true,
         .right = true,
         .bottom = true,
         .expected = QRect(10, 20, 150, 80)},
        {.name = "none keeps its place", .expected = QRect(10, 20, 50, 30)},
    };
    auto window = DefaultInstance<AnchoredWindow>();
    std::vector<Label*> labels;
    for (const auto& a : anchors) {
        // The labels are added to a window that is already open, and their place and locks are set
        // on each label after it is added.
        auto& label = static_cast<Label&>(window->AddControl(a.name, std::make_unique<Label>()));
        SetProperties(label, buildDescription([&](DescriptionWriter& d) {
                          placeRecords(d, 10, 20, 50, 30);
                          d.boolean("LockLeft", a.left)
                              .boolean("LockTop", a.top)
                              .boolean("LockRight", a.right)
                              .boolean("LockBottom", a.bottom);
                      }));
        labels.push_back(&label);
    }
    window->setWidth(400);
    window->setHeight(250);
    ASSERT_EQ(window->Width(), 400);
    ASSERT_EQ(window->Height(), 250);
    // The labels were pushed in the order of anchors, so index i pairs each label with its
    // expected place.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRect got(labels[i]->Left(), labels[i]->Top(), labels[i]->Width(),
                        labels[i]->Height());
        EXPECT_EQ(got, anchors[i].expected) << anchors[i].name;
        // The label's own values and its Qt widget's geometry must both follow the resize.
        EXPECT_EQ(widgetOf(*labels[i])->geometry(), anchors[i].expected) << anchors[i].name;
    }
}

// The button's handler throws once and then works; the list's Change handler throws every time.
class ThrowingWindow : public Window {
public:
    int actions = 0;
    bool throwNext = true;

protected:
    void CreateControls() override {
        auto& button = static_cast<PushButton&>(AddControl("go", std::make_unique<PushButton>()));
        button.Action.bind([this](PushButton&) {
            ++actions;
            if (throwNext) {
                throwNext = false;
                throw NilObjectException("the handler failed");
            }
        });
        auto& list = static_cast<Listbox&>(AddControl("list", std::make_unique<Listbox>()));
        list.Change.bind([](Listbox&) { throw IOException("change failed"); });
    }
};

TEST_F(WindowTest, ExceptionInAHandlerIsReportedAndEventsGoOn) {
    auto window = DefaultInstance<ThrowingWindow>();
    auto& button = window->ControlAs<PushButton>("go");
    // Push runs the handler at once, so the report is already on the scripted desktop when Push
    // returns.
    button.Push();
    ASSERT_EQ(desktop->callsOf("MsgBox").size(), 1u);
    const std::string report = desktop->callsOf("MsgBox")[0].text;
    EXPECT_NE(report.find("NilObjectException"), std::string::npos) << report;
    EXPECT_NE(report.find("the handler failed"), std::string::npos) << report;

    // throwNext is now false, so this push runs cleanly and adds no second report.
    button.Push();
    EXPECT_EQ(window->actions, 2) << "the button still works after the report";
    EXPECT_EQ(desktop->callsOf("MsgBox").size(), 1u);

    // An event delivered from the loop itself.
    auto& list = window->ControlAs<Listbox>("list");
    list.AddRow({"a"});
    list.setListIndex(0);
    // The list's change comes from the event loop, not from this call, so the test waits for the
    // second report.
    ASSERT_TRUE(awaitCondition([&] { return desktop->callsOf("MsgBox").size() == 2; }));
    EXPECT_NE(desktop->callsOf("MsgBox")[1].text.find("change failed"), std::string::npos);
}

TEST_F(WindowTest, ControlsAreFoundByNameIgnoringCaseAndVerifiedByClass) {
    auto window = DefaultInstance<CountingWindow>();
    // Lookup ignores case, so "CAPTION" finds the control named "caption"; ControlAs throws
    // NilObjectException both for a missing name and for the wrong class.
    EXPECT_NE(window->ControlByName("CAPTION"), nullptr);
    EXPECT_EQ(window->ControlByName("missing"), nullptr);
    EXPECT_NO_THROW(window->ControlAs<Label>("caption"));
    EXPECT_THROW(window->ControlAs<TextArea>("caption"), NilObjectException);
    EXPECT_THROW(window->ControlAs<Label>("missing"), NilObjectException);
    // A name differing from an existing one only in case counts as a duplicate.
    EXPECT_THROW(window->AddControl("Caption", std::make_unique<Label>()), RuntimeException);
}

// A handler that changes a control thousands of times while it runs the event loop (the listing
// parse does so once per file) must not repaint the window for every change: a frame is about
// 16 ms, and repaints beyond one a frame are never seen.
TEST_F(WindowTest, ControlsChangedInsideALoopingHandlerRepaintAboutOnceAFrame) {
    // Worked example: 300 ms of looping gives frames = 300 / 16 + 1 = 19, so the loop must make
    // more than 38 changes while at most 21 paints are allowed.
    auto window = DefaultInstance<CountingWindow>();
    struct Case {
        const char* name;
        bool listToo;
    };
    const Case cases[] = {
        {"a label alone", false},
        {"a label and a list growing by a row each time", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto& label = static_cast<Label&>(
            window->AddControl("label" + std::to_string(n), std::make_unique<Label>()));
        auto& list = static_cast<Listbox&>(
            window->AddControl("list" + std::to_string(n++), std::make_unique<Listbox>()));
        label.setVisible(true);
        list.setVisible(true);
        // Counts paint events the label's widget receives.
        EventCounter counter(widgetOf(label), QEvent::Paint);
        // Sets the text on each poll until a paint arrives, so the label is on screen before
        // counting starts.
        ASSERT_TRUE(awaitCondition([&] {
            label.setText("first");
            return counter.count > 0;
        })) << c.name
            << ": the label is painted at all";

        counter.count = 0;
        QElapsedTimer running;
        running.start();
        int changes = 0;
        while (running.elapsed() < 300) {
            label.setText("change " + std::to_string(++changes));
            if (c.listToo) {
                list.AddRow({"GOPR" + std::to_string(changes) + ".JPG", "2.5", ""});
            }
            // Lets the loop run as a handler that runs the event loop would, so paints can happen
            // inside it.
            QCoreApplication::processEvents();
        }
        const qint64 elapsed = running.elapsed();
        const qint64 frames = elapsed / 16 + 1;
        EXPECT_GT(changes, 2 * frames) << c.name << ": the loop changed the label often enough";
        EXPECT_GE(counter.count, 1) << c.name;
        // One frame of slack on either side of the running time.
        EXPECT_LE(counter.count, frames + 2)
            << c.name << ": " << changes << " changes in " << elapsed << " ms";

        // The last change is painted too, once the handler is over.
        counter.count = 0;
        // After the loop, a single change must still be painted once events are handled.
        label.setText("last");
        EXPECT_TRUE(awaitCondition([&] { return counter.count > 0; })) << c.name;
        if (c.listToo) {
            // Every row added inside the loop must reach the view's model, one row per change.
            const QAbstractItemModel* rows = static_cast<QAbstractItemView*>(viewOf(list))->model();
            EXPECT_TRUE(awaitCondition([&] { return rows->rowCount() == changes; }))
                << c.name << ": every row reached the view";
        }
    }
}

// A stored maximum width below the minimum (the import progress window keeps 64 against 312)
// must neither shrink the window nor keep the user from widening it.
TEST_F(WindowTest, MaximumBelowTheMinimumSetsNoLimit) {
    // The stored maximum width 64 lies below the minimum 312 and gives no width limit, while the
    // maximum height 116 equals the minimum and still binds.
    DescribedWindow::values = {"progress", 312, 116, 312, 116, 64, 116, true, 8, {}};
    auto window = DefaultInstance<DescribedWindow>();
    QWidget* content = windowSide(*window)->content;
    EXPECT_EQ(window->Width(), 312);
    EXPECT_EQ(content->minimumWidth(), 312);
    EXPECT_EQ(content->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(content->maximumHeight(), 116) << "a maximum equal to the minimum still binds";

    QWidget* frame = windowSide(*window)->frame;
    // Widening by 150 from 312 reaches 462, and the window's width follows the frame.
    frame->resize(frame->width() + 150, frame->height());
    EXPECT_TRUE(awaitCondition([&] { return window->Width() == 462; })) << window->Width();
    // Asking for 100 is held at the minimum of 312.
    frame->resize(100, frame->height());
    EXPECT_TRUE(awaitCondition([&] { return window->Width() == 312; })) << window->Width();
}

} // namespace
