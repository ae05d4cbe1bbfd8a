// Quitting, and closing the main window, while the listing waits for the camera: end to end
// through the application's own run (start-up, event loop, end of the run), the real main window
// and a fake camera on loopback.
#include "JpegBytes.h"
#include "MainWindowFixture.h"

#include "camera-sim/CameraPages.h"
#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/core/UserInterfaceHold.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Listbox.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
using namespace std::chrono_literals;

constexpr int kPhotos = 2000;

std::string photoName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "GOPR%04d.JPG", n);
    return name;
}

// The top-level frame the main window shows: what the user's keys and close box reach.
QWidget* shownFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

class MainWindowQuit : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The run's start-up registers the application object itself.
        testing_seam::releaseAppObject();
    }

    // A folder of kPhotos photos; every file's header answer is `head` unless set otherwise.
    void serveFolder(const FakeReply& head) {
        std::vector<IndexEntry> entries;
        for (int n = 1; n <= kPhotos; ++n) {
            entries.push_back({photoName(n), false, 2'000'000, 1369000000});
        }
        FakeReply listing;
        listing.body = indexPage("/videos/DCIM/100GOPRO/", entries);
        m_camera.setReply("/videos/DCIM/100GOPRO/", listing);
        FakeReply folders;
        folders.body = indexPage("/videos/DCIM/", {{"100GOPRO", true, 0, 1369000000}});
        m_camera.setReply("/videos/DCIM/", folders);
        FakeReply version;
        version.body = versionText();
        m_camera.setReply("/videos/MISC/version.txt", version);
        m_camera.setDefaultReply(head);
    }

    // A folder of one video, GOPR0001.MP4, its thumbnail and its low-resolution copy left to
    // the test.
    void serveOneVideo(const std::string& folder) {
        m_camera.setReply(
            folder, page(indexPage(folder, {{"GOPR0001.MP4", false, 9'000'000, 1369000000}})));
        m_camera.setReply("/videos/DCIM/",
                          page(indexPage("/videos/DCIM/", {{"100GOPRO", true, 0, 1369000000}})));
        m_camera.setReply("/videos/MISC/version.txt", page(versionText()));
        FakeReply head;
        head.withLength = false;
        head.headers = {{"Content-Length", "9000000"}};
        m_camera.setReply(folder + "GOPR0001.MP4", head);
    }

    // Runs the application to its end: once the video is listed, `frame` names the main window,
    // `rescue` starts and the video is selected.
    void runSelectingTheVideo(QPointer<QWidget>& frame, QTimer& rescue) {
        run([&] { shownFrame()->activateWindow(); },
            [] {
                const auto window = window_registry::defaultInstance(typeid(ostrel));
                return window && static_cast<ostrel&>(*window).Listbox1().ListCount() == 1;
            },
            [&] {
                frame = shownFrame();
                rescue.start(15000);
                DefaultInstance<ostrel>()->Listbox1().setListIndex(0);
            });
    }

    static FakeReply answered() {
        FakeReply head;
        head.withLength = false;
        head.headers = {{"Content-Length", "2000000"}};
        return head;
    }

    static FakeReply held() {
        FakeReply head = answered();
        head.stallAfter = 5; // "HTTP/" of the header block, then nothing until released
        return head;
    }

    std::size_t requestCount() const { return m_camera.requests().size(); }

    // Runs the application as main() does, with `lateStep` added to its start-up. Once `ready`
    // holds, `act` runs from the event loop, which during the listing means inside one of its
    // waits. A run that does not end by itself is helped on after a while: the camera then lets
    // every held answer go, so even a listing that ignores the quit comes to an end.
    void run(const std::function<void()>& lateStep, const std::function<bool()>& ready,
             const std::function<void()>& act) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ready()) {
                poll.stop();
                act();
            }
        });
        std::mutex mutex;
        std::condition_variable ended;
        bool runEnded = false;
        m_helpedOn = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!ended.wait_for(lock, 20s, [&] { return runEnded; })) {
                m_helpedOn = true;
                m_camera.release();
            }
        });
        static char name[] = "ostrel";
        static char* argv[] = {name, nullptr};
        runApplication(1, argv, EarlyStartup, [&] {
            LateStartup();
            lateStep();
            poll.start(1);
        });
        {
            std::lock_guard lock(mutex);
            runEnded = true;
        }
        ended.notify_all();
        watchdog.join();
    }

    std::atomic<bool> m_helpedOn = false;
};

// Each case runs the application once against its own fake camera: a camera's holds, once
// released, stay released.
struct HeldAnswer {
    const char* name;
    bool held;
};
void PrintTo(const HeldAnswer& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowQuitMidListing : public MainWindowQuit,
                                 public testing::WithParamInterface<HeldAnswer> {};

// Ctrl+Q while the listing waited for a header answer once left the wait spinning until its
// time-out, and the listing went on sending requests: minutes to exit during a large listing.
TEST_P(MainWindowQuitMidListing, CtrlQEndsTheRunAndSendsNothingMore) {
    const HeldAnswer c = GetParam();
    serveFolder(c.held ? held() : answered());
    int rowsAtQuit = -1;
    std::size_t requestsAtQuit = 0;
    std::shared_ptr<ostrel> window; // kept past the run's end to count its rows
    run([] { shownFrame()->activateWindow(); },
        [&] {
            // A few rows listed, or the first header request held.
            const auto window = window_registry::defaultInstance(typeid(ostrel));
            return window && (static_cast<ostrel&>(*window).Listbox1().ListCount() >= 3 ||
                              requestCount() >= 4);
        },
        [&] {
            window = DefaultInstance<ostrel>();
            rowsAtQuit = window->Listbox1().ListCount();
            requestsAtQuit = requestCount();
            QTest::keyClick(shownFrame(), Qt::Key_Q, Qt::ControlModifier);
        });
    EXPECT_FALSE(m_helpedOn) << c.name << ": the run went on after the quit";
    ASSERT_GE(rowsAtQuit, 0) << c.name << ": never got to the quit";
    if (c.held) {
        EXPECT_EQ(rowsAtQuit, 0);
    }
    EXPECT_EQ(window->Listbox1().ListCount(), rowsAtQuit)
        << c.name << ": rows added after the quit";
    // Three pages, one header request per listed row and the one the listing waited for.
    const std::size_t sent = 3 + static_cast<std::size_t>(rowsAtQuit) + 1;
    EXPECT_LE(requestsAtQuit, sent) << c.name;
    EXPECT_FALSE(m_camera.waitForRequests(sent + 1, 1s))
        << c.name << ": " << requestCount() << " requests, " << rowsAtQuit
        << " rows listed at the quit";
    EXPECT_EQ(window_registry::openWindowCount(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Camera, MainWindowQuitMidListing,
                         testing::Values(HeldAnswer{"the camera answers", false},
                                         HeldAnswer{"the camera holds the header answers", true}),
                         [](const auto& info) { return info.param.held ? "Holds" : "Answers"; });

struct CloseCase {
    const char* name;
    bool autoQuit; // off: as when another window stays open
};
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowCloseMidListing : public MainWindowQuit,
                                  public testing::WithParamInterface<CloseCase> {};

// With the close box clicked while the listing waited for a header answer, the listing once
// went on with the destroyed window's list (a use after free under AddressSanitizer).
TEST_P(MainWindowCloseMidListing, TheListingStopsAndTouchesNothingOfTheWindow) {
    const CloseCase c = GetParam();
    serveFolder(answered());
    m_camera.setReply("/videos/DCIM/100GOPRO/" + photoName(2), held());
    std::weak_ptr<ostrel> closed;
    std::size_t requestsAtClose = 0;
    bool quitByTest = false;
    QTimer afterTheClose;
    // Without AutoQuit the test ends the run once the window is gone: the listing has then
    // returned.
    QObject::connect(&afterTheClose, &QTimer::timeout, [&] {
        if (closed.expired()) {
            afterTheClose.stop();
            quitByTest = true;
            Quit();
        }
    });
    run([&] { appObject()->setAutoQuit(c.autoQuit); },
        [&] { return requestCount() >= 5; }, // the pages, GOPR0001 and the held GOPR0002
        [&] {
            closed = DefaultInstance<ostrel>();
            requestsAtClose = requestCount();
            shownFrame()->close();
            m_camera.release();
            afterTheClose.start(1);
        });
    EXPECT_FALSE(m_helpedOn) << c.name << ": the run went on after the close";
    EXPECT_TRUE(closed.expired()) << c.name;
    EXPECT_EQ(quitByTest, !c.autoQuit) << c.name;
    EXPECT_EQ(requestsAtClose, 5u) << c.name;
    EXPECT_FALSE(m_camera.waitForRequests(6, 1s))
        << c.name << ": " << requestCount() << " requests";
}

INSTANTIATE_TEST_SUITE_P(Window, MainWindowCloseMidListing,
                         testing::Values(CloseCase{"the close box quits the application", true},
                                         CloseCase{"the application stays", false}),
                         [](const auto& info) {
                             return info.param.autoQuit ? "AutoQuit" : "ApplicationStays";
                         });

struct HoldCase {
    const char* name;
    bool thumbnailFails; // the connection message follows the hold
};
void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowQuitDuringHold : public MainWindowQuit,
                                 public testing::WithParamInterface<HoldCase> {};

// Ctrl+Q pressed while a thumbnail fetch held the window was lost when the connection message
// followed: a key typed before the wait lets events run is read only once the wait has ended, the
// message box is in front of the window it was typed into by then, and the toolkit dropped it.
TEST_P(MainWindowQuitDuringHold, CtrlQEndsTheRunOnceTheWaitEnds) {
    const HoldCase c = GetParam();
    const std::string folder = "/videos/DCIM/100GOPRO/";
    serveOneVideo(folder);
    m_camera.setReply(folder + "GOPR0001.THM",
                      c.thumbnailFails ? FakeCamera::notFoundPage(folder + "GOPR0001.THM")
                                       : page(jpegBytes(160, 120)));
    m_camera.setReply(folder + "GOPR0001.LRV", page("LRV bytes"));
    // A real message box, which the window's keys must get past.
    std::unique_ptr<Desktop> scripted = installDesktop(makeNativeDesktop());

    int holds = 0;
    bool keyMetABox = false;
    bool rescued = false;
    QPointer<QWidget> frame;
    // The key goes where the window system delivers it: to the window that had the focus when
    // it was typed, read by the application once the wait has ended (a quick answer ends it
    // before it runs the event loop; HeldWaitTest has the key read during the wait).
    testing_seam::setHoldObserver([&] {
        if (++holds == 1) {
            held_wait::callSoon(qApp, [&] {
                keyMetABox = QApplication::activeModalWidget() != nullptr;
                // Read in the order the X server sent them: the key typed into the window comes
                // before the focus moves on to a box that has just appeared.
                QApplication::setActiveWindow(frame);
                QTest::keyClick(frame.data(), Qt::Key_Q, Qt::ControlModifier);
            });
        }
    });
    // A quit that was lost leaves the box open: the test closes it after a while.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
        Quit();
    });
    runSelectingTheVideo(frame, rescue);
    testing_seam::setHoldObserver(nullptr);
    installDesktop(std::move(scripted));

    EXPECT_GE(holds, 1) << c.name;
    EXPECT_EQ(keyMetABox, c.thumbnailFails) << c.name;
    EXPECT_FALSE(rescued) << c.name << ": the quit was lost";
    EXPECT_FALSE(m_helpedOn) << c.name;
    EXPECT_EQ(window_registry::openWindowCount(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Selection, MainWindowQuitDuringHold,
                         testing::Values(HoldCase{"the connection message follows", true},
                                         HoldCase{"the thumbnail and the probe follow", false}),
                         [](const auto& info) {
                             return info.param.thumbnailFails ? "MessageBoxFollows"
                                                              : "ThumbnailFollows";
                         });

struct HeldStep {
    const char* name;
    const char* id;
    const char* path; // the request that the camera holds
    FakeReply reply;
};
void PrintTo(const HeldStep& c, std::ostream* out) {
    *out << c.name;
}

std::vector<HeldStep> heldSteps() {
    const std::string folder = "/videos/DCIM/100GOPRO/";
    FakeReply stalled;
    stalled.stallAfter = 0;
    stalled.body = "never sent";
    // The header block, then one byte at a time, each well within the time-out.
    FakeReply trickled;
    trickled.body = jpegBytes(160, 120);
    trickled.firstPieceSize = trickled.bytes(false).size() - trickled.body.size();
    trickled.pieceSize = 1;
    trickled.delayBetweenPieces = 200ms;
    return {
        {"the thumbnail stalled", "ThumbnailStalled", "GOPR0001.THM", stalled},
        {"the thumbnail trickled", "ThumbnailTrickled", "GOPR0001.THM", trickled},
        {"the probe held", "ProbeHeld", "GOPR0001.LRV", stalled},
    };
}

class MainWindowQuitInsideAHold : public MainWindowQuit,
                                  public testing::WithParamInterface<HeldStep> {};

// Ctrl+Q while a selection's request held the window ended the application only once the request
// had ended: 26 s with a stalled thumbnail, never with a trickling one.
TEST_P(MainWindowQuitInsideAHold, CtrlQEndsTheRunWhileTheCameraHolds) {
    const HeldStep c = GetParam();
    const std::string folder = "/videos/DCIM/100GOPRO/";
    serveOneVideo(folder);
    m_camera.setReply(folder + "GOPR0001.THM", page(jpegBytes(160, 120)));
    m_camera.setReply(folder + "GOPR0001.LRV", page("LRV bytes"));
    m_camera.setReply(folder + c.path, c.reply);

    // Typed once the held request has reached the camera, into the window that has the focus:
    // the key arrives from outside while the handler waits.
    const std::string held = "GET " + folder + c.path + " ";
    QPointer<QWidget> frame;
    std::atomic<bool> typed = false;
    m_camera.setChangeListener([&] {
        EventWaiter::wakeFromAnyThread();
        const auto requests = m_camera.requests();
        const bool arrived = std::any_of(requests.begin(), requests.end(),
                                         [&](const auto& r) { return r.rfind(held, 0) == 0; });
        if (arrived && !typed.exchange(true)) {
            QMetaObject::invokeMethod(
                qApp, [&] { QTest::keyClick(frame.data(), Qt::Key_Q, Qt::ControlModifier); },
                Qt::QueuedConnection);
        }
    });
    // A key that did nothing leaves the run waiting on a camera that never lets go.
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        Quit();
    });
    runSelectingTheVideo(frame, rescue);
    m_camera.setChangeListener(EventWaiter::wakeFromAnyThread);

    EXPECT_TRUE(typed) << c.name << ": the held request never came";
    EXPECT_FALSE(rescued) << c.name << ": the key did not end the run";
    EXPECT_FALSE(m_helpedOn) << c.name << ": the run ended only once the camera let go";
    EXPECT_EQ(window_registry::openWindowCount(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Selection, MainWindowQuitInsideAHold, testing::ValuesIn(heldSteps()),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
