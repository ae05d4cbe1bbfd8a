// A wait that holds the user interface runs the event loop behind a gate: the quit's key ends it
// at once, whatever the camera does; the user's other input is dropped; the layer's deferred
// calls into the system's code run after it, not inside it.
#include "UiTestSupport.h"
#include "platform/core/Quitting.h"
#include "platform/core/UserInterfaceHold.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Application.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/ViewHostPrivate.h"
#include "support/Await.h"
#include "support/EventWaiter.h"
#include "support/FakeCamera.h"
#include "support/LoopbackAddress.h"
#include "support/StepsInsideTheWait.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace {
using namespace std::chrono_literals;

class GateWindow : public Window {
public:
    Listbox& list() const { return ControlAs<Listbox>("List1"); }
    PushButton& button() const { return ControlAs<PushButton>("Button1"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription(
                                 [](DescriptionWriter& d) { windowRecords(d, 400, 300, "Held"); }));
    }
    void CreateControls() override {
        AddControl("List1", std::make_unique<Listbox>());
        SetProperties(list(), buildDescription(
                                  [](DescriptionWriter& d) { placeRecords(d, 10, 10, 300, 150); }));
        for (const char* name : {"GOPR0001.MP4", "GOPR0002.MP4", "GOPR0003.MP4"}) {
            list().AddRow({name});
        }
        AddControl("Button1", std::make_unique<PushButton>());
        SetProperties(button(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 10, 200, 100, 30);
                          d.string("Caption", "Import");
                      }));
    }
};

// A camera whose connection never comes up, as one out of range: it listens, but its queue of
// connections waiting to be accepted is full, and the kernel drops every further SYN.
class FullListener {
public:
    FullListener() = default;
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;
    ~FullListener() {
        for (int fd : {m_filler, m_listener}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool start(std::string_view seedName) {
        m_address = claimLoopbackAddress(m_claim, seedName);
        if (m_address.empty()) {
            return false;
        }
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(8080);
        ::inet_pton(AF_INET, m_address.c_str(), &at.sin_addr);
        const auto* address = reinterpret_cast<const sockaddr*>(&at);
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(m_listener, address, sizeof at) != 0 || ::listen(m_listener, 0) != 0) {
            return false;
        }
        // A queue of length 0 holds one connection: this one fills it, and nothing accepts it.
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return ::connect(m_filler, address, sizeof at) == 0;
    }

    std::string url(std::string_view path) const {
        return "http://" + m_address + ":8080" + std::string(path);
    }

private:
    LoopbackAddressClaim m_claim;
    std::string m_address;
    int m_listener = -1;
    int m_filler = -1;
};

// The header block at once, then one byte of the body every 200 ms for far longer than a test.
FakeReply trickle() {
    FakeReply reply;
    reply.body = std::string(10000, 'b');
    reply.firstPieceSize = reply.bytes(false).size() - reply.body.size();
    reply.pieceSize = 1;
    reply.delayBetweenPieces = 200ms;
    return reply;
}

class HeldWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(m_camera.start(std::string(info->test_suite_name()) + "." + info->name()));
        m_camera.setChangeListener(EventWaiter::wakeFromAnyThread);
        registerAppObject(std::make_unique<Application>());
        appObject()->setMenuBar(quitMenuBar());
        m_window = DefaultInstance<GateWindow>();
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        // Rows reach the list's view once a frame; clicks need them there.
        ASSERT_TRUE(awaitCondition([&] { return view()->model()->rowCount() == 3; }));
        quit_state::runStarted();
    }

    void TearDown() override {
        quit_state::runEnded();
        testing_seam::setHoldObserver(nullptr);
        m_window.reset();
        window_registry::closeAll();
        testing_seam::releaseAppObject();
        m_camera.release();
        m_camera.stop();
    }

    QWidget* frame() const { return windowSide(*m_window)->frame; }
    QAbstractItemView* view() const {
        return qobject_cast<QAbstractItemView*>(
            ViewHost::viewOf(RectControlPrivate::widgetOf(&m_window->list())));
    }
    QWidget* buttonWidget() const { return RectControlPrivate::widgetOf(&m_window->button()); }
    QPoint rowCentre(int row) const {
        return view()->visualRect(view()->model()->index(row, 0)).center();
    }

    FakeCamera m_camera;
    std::shared_ptr<GateWindow> m_window;
};

struct Camera {
    const char* name;
    const char* id;
    enum { Stalled, Trickled, NeverConnects } kind;
};
void PrintTo(const Camera& c, std::ostream* out) {
    *out << c.name;
}

class QuitDuringAHeldWait : public HeldWaitTest, public testing::WithParamInterface<Camera> {};

// Ctrl+Q during a held wait was read only once the wait had ended: 26 s after the key with a
// stalled thumbnail, never with a trickling one.
TEST_P(QuitDuringAHeldWait, TheQuitKeyEndsTheWaitAtOnce) {
    const Camera c = GetParam();
    FullListener silent;
    std::string url = m_camera.url("/videos/DCIM/100GOPRO/GOPR0002.THM");
    if (c.kind == Camera::NeverConnects) {
        ASSERT_TRUE(silent.start(std::string("QuitDuringAHeldWait.") + c.name));
        url = silent.url("/videos/DCIM/100GOPRO/GOPR0002.THM");
    } else {
        FakeReply reply = trickle();
        if (c.kind == Camera::Stalled) {
            reply.stallAfter = 0;
        }
        m_camera.setDefaultReply(reply);
    }
    HTTPSocket socket;
    bool connectedAtTheKey = false;
    std::string body = "unset";
    StepsInsideTheWait steps;
    const int status = execUntilQuit(
        [&] {
            steps.start({
                {[&] {
                     switch (c.kind) {
                     case Camera::Stalled:
                         return !m_camera.requests().empty();
                     case Camera::Trickled:
                         return socket.HTTPStatusCode() == 200; // the header block came
                     case Camera::NeverConnects:
                         return true;
                     }
                     return false;
                 },
                 [&] {
                     connectedAtTheKey = socket.IsConnected();
                     QTest::keyClick(frame(), Qt::Key_Q, Qt::ControlModifier);
                 }},
            });
            body = socket.Get(url, 30);
        },
        20s);
    EXPECT_EQ(status, 0) << c.name << ": the wait ran on past the key";
    EXPECT_TRUE(steps.allDone()) << c.name;
    EXPECT_EQ(connectedAtTheKey, c.kind != Camera::NeverConnects) << c.name;
    EXPECT_TRUE(isQuitting()) << c.name;
    EXPECT_EQ(body, "") << c.name << ": a quitting application uses no answer";
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Camera, QuitDuringAHeldWait,
                         testing::Values(Camera{"stalled", "Stalled", Camera::Stalled},
                                         Camera{"trickled", "Trickled", Camera::Trickled},
                                         Camera{"never connecting", "NeverConnects",
                                                Camera::NeverConnects}),
                         [](const auto& info) { return std::string(info.param.id); });

// During a held wait the user's clicks and keys reached the window only once it ended, and a
// selection change queued before it ran its handler inside it.
TEST_F(HeldWaitTest, InputIsDroppedAndAQueuedListChangeRunsAfterTheWait) {
    FakeReply held;
    held.body = "thumbnail";
    held.stallAfter = 5; // "HTTP/" of the header block, then nothing until released
    m_camera.setDefaultReply(held);
    int changes = 0;
    int actions = 0;
    bool insideTheWait = false;
    int changesInside = 0;
    m_window->list().Change.bind([&](Listbox&) {
        ++changes;
        changesInside += insideTheWait;
    });
    m_window->button().Action.bind([&](PushButton&) { ++actions; });
    // The event loop's rounds counted from a moment on: what was posted, or became due, before
    // that moment has met the gate by the next few.
    int rounds = 0;
    StepsInsideTheWait steps;
    steps.start({
        {[&] { return !m_camera.requests().empty(); },
         [&] {
             QTest::mouseClick(buttonWidget(), Qt::LeftButton);
             QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(2));
             QTest::keyClick(view(), Qt::Key_Up);
             QCloseEvent close;
             // As the window system sends it: sendEvent() would mark it the program's own.
             QSpontaneKeyEvent::setSpontaneous(&close);
             qApp->notify(frame(), &close);
             rounds = 0;
         }},
        {[&] { return ++rounds > 5; },
         [&] {
             m_camera.release();
         }},
    });
    HTTPSocket socket;
    // Queued by the list, for the event loop: it comes due inside the wait.
    m_window->list().setListIndex(1);
    insideTheWait = true;
    const std::string body = socket.Get(m_camera.url("/held"), 30);
    insideTheWait = false;
    ASSERT_TRUE(steps.allDone());
    EXPECT_EQ(body, "thumbnail");
    EXPECT_EQ(changesInside, 0) << "the list's change ran inside the wait";
    EXPECT_EQ(actions, 0) << "the click ran the button's handler inside the wait";
    EXPECT_FALSE(m_window->isClosed()) << "the close box closed the window during the wait";

    EXPECT_TRUE(awaitCondition([&] { return changes == 1; })) << "the list's change was lost";
    // Dropped, not delayed: the first click, key and close box after the wait are the user's
    // answer to what the window shows then.
    QTest::mouseClick(buttonWidget(), Qt::LeftButton);
    EXPECT_EQ(actions, 1) << "a click of the wait reached the button after it";
    EXPECT_EQ(m_window->list().ListIndex(), 1) << "a click or key of the wait moved the selection";
    runPostedEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(m_window->isClosed());
}

} // namespace
