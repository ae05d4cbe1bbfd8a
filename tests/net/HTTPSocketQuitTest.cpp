// Once the application quits, the camera client sends nothing more and its waits end at once.
#include "net/HTTPSocketFixture.h"

#include "platform/core/Quitting.h"
#include "support/Await.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A quit during a yielding wait once left the wait spinning one core until its time-out: a
// nested event loop returns at once while the toolkit quits, and the wait asked again and again.
TEST_F(HttpSocketTest, AQuitEndsAYieldingWaitAtOnce) {
    const struct {
        const char* name;
        bool applicationRun; // the application's run marks its quit; a bare toolkit loop does not
    } cases[] = {
        {"the application quits", true},
        {"the toolkit's loop is quit by hand", false},
    };
    FakeReply held = page("");
    held.stallAfter = 5; // "HTTP/" of the header block, then nothing
    camera.setReply("/held", held);
    std::size_t asked = 0;
    for (const auto& c : cases) {
        ++asked;
        if (c.applicationRun) {
            quit_state::runStarted();
        }
        HTTPSocket socket;
        socket.setYield(true);
        QTimer quitOnceAsked;
        QObject::connect(&quitOnceAsked, &QTimer::timeout, [&] {
            if (camera.requests().size() == asked) {
                quitOnceAsked.stop();
                if (c.applicationRun) {
                    quit_state::quitAsked();
                }
                QCoreApplication::exit(0);
            }
        });
        std::optional<InternetHeaders> headers;
        Clock::duration took{};
        const int status = execUntilQuit(
            [&] {
                quitOnceAsked.start(1);
                const auto started = Clock::now();
                headers = socket.GetHeaders(camera.url("/held"), 20);
                took = Clock::now() - started;
            },
            30s);
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_LT(took, 10s) << c.name << ": the wait ran on to its time-out";
        EXPECT_FALSE(headers) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection) << c.name;
        EXPECT_TRUE(camera.waitForClosedConnections(asked, 5s))
            << c.name << ": connection left open";
        quit_state::runEnded();
    }
}

TEST_F(HttpSocketTest, OnceTheApplicationQuitsNoRequestGoesOutAndNoEventComes) {
    // Far more than the connection's buffers hold: the camera's send ends only once the client
    // has read it or hung up, so the end of this connection shows that the client has handled
    // the answer's arrival.
    FakeReply held = page("late page");
    held.bulk = "x";
    held.bulkSize = std::size_t{64} * 1024 * 1024;
    held.stallAfter = 5;
    camera.setReply("/held", held);
    camera.setReply("/page", page("page"));
    quit_state::runStarted();

    // Sent before the quit; its answer comes after it.
    HTTPSocket before;
    Delivered beforeOut;
    record(before, beforeOut);
    before.Get(camera.url("/held"));
    ASSERT_TRUE(waiter.waitFor([&] { return camera.requests().size() == 1; }));
    quit_state::quitAsked();

    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    const auto started = Clock::now();
    EXPECT_EQ(socket.Get(camera.url("/page"), 20), "");
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection);
    EXPECT_FALSE(socket.GetHeaders(camera.url("/page"), 20));
    EXPECT_LT(Clock::now() - started, 10s);
    socket.Get(camera.url("/page"));
    socket.Get(camera.url("/page"), path("file"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("file")))) << "nothing to write into";
    socket.setAddress(camera.address());
    socket.setPort(8080);
    socket.Connect();
    camera.release();
    // Whatever the event loop still runs during the quit delivers nothing.
    ASSERT_TRUE(waiter.waitFor([&] { return camera.waitForClosedConnections(1, 0ms); }))
        << "the answer sent after the quit was never handled";
    EXPECT_EQ(out.events(), 0);
    EXPECT_EQ(beforeOut.events(), 1) << "only the Connected of before the quit";
    EXPECT_TRUE(beforeOut.pages.empty());
    quit_state::runEnded();

    // A round trip after the quit. The camera accepts connections in the order they were
    // opened, so by its answer every connection opened before it has been counted: only the
    // request sent before the quit reached the camera, on the one connection opened before it.
    HTTPSocket probe;
    ASSERT_EQ(probe.Get(camera.url("/page"), 5), "page");
    ASSERT_EQ(camera.requests().size(), 2u);
    EXPECT_EQ(camera.requests()[0].rfind("GET /held ", 0), 0u);
    EXPECT_EQ(camera.connections(), 2u) << "a connection opened after the quit";
}
} // namespace
