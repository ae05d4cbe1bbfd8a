// A synchronous request without Yield holds the user interface, but it waits in the event loop:
// it ends in its own time however the camera trickles, and nothing of the system's other work
// runs inside it.
#include "net/HTTPSocketFixture.h"
#include "support/StepsInsideTheWait.h"

#include <QTimer>

#include <chrono>
#include <functional>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The header block at once, then the body one byte at a time: a camera at the edge of its Wi-Fi
// range. Every byte comes well within the time-out, so only a limit on the whole ends the wait.
FakeReply trickle(std::size_t bodySize, std::chrono::milliseconds perByte) {
    FakeReply reply;
    reply.body = std::string(bodySize, 'b');
    reply.firstPieceSize = reply.bytes(false).size() - bodySize;
    reply.pieceSize = 1;
    reply.delayBetweenPieces = perByte;
    return reply;
}

// A held GET whose answer trickled on held the window for ever: its time-out counts only the
// silence between bytes.
TEST_F(HttpSocketTest, AHeldWaitEndsWhenItsAnswerTakesFourTimesItsTimeOutInAll) {
    // 30 bytes at one every 200 ms take 6 s: half as long again as the held wait's limit of 4 x 1
    // s.
    constexpr std::size_t kBody = 30;
    camera.setReply("/trickle", trickle(kBody, 200ms));
    const struct {
        const char* name;
        bool yield;
        int timeout;
        bool whole; // otherwise a time-out with the part that came
    } cases[] = {
        {"a held wait", false, 1, false},
        // Its time-out stays one of silence only.
        {"a yielding wait", true, 2, true},
    };
    for (const auto& c : cases) {
        HTTPSocket socket;
        socket.setYield(c.yield);
        const std::string body = socket.Get(camera.url("/trickle"), c.timeout);
        if (c.whole) {
            EXPECT_EQ(socket.LastErrorCode(), 0) << c.name;
            EXPECT_EQ(body, std::string(kBody, 'b')) << c.name;
        } else {
            EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kTimedOut) << c.name;
            EXPECT_GT(body.size(), 0u) << c.name << ": the part that came is kept";
            EXPECT_LT(body.size(), kBody) << c.name << ": the trickle ran to its end";
            EXPECT_EQ(body, std::string(body.size(), 'b')) << c.name;
            EXPECT_FALSE(socket.IsConnected()) << c.name;
            EXPECT_EQ(socket.HTTPStatusCode(), 200) << c.name;
        }
    }
}

// An answer on another socket and another socket's silence failure that came due while a wait
// held the window would run their handlers inside the handler that waits.
TEST_F(HttpSocketTest, AHeldWaitKeepsOtherSocketsBackUntilItEnds) {
    FakeCamera other;
    ASSERT_TRUE(other.start("AHeldWaitKeepsOtherSocketsBackUntilItEnds.other"));
    other.setChangeListener(EventWaiter::wakeFromAnyThread);
    FakeReply late = page("late page");
    late.stallAfter = 0;
    other.setReply("/late", late);
    FakeReply silent = page("");
    silent.delayBeforeHeaders = 1h; // until the camera stops
    camera.setReply("/silent", silent);
    FakeReply held = page("held page");
    held.stallAfter = 5;
    camera.setReply("/held", held);

    HTTPSocket lateSocket;
    Delivered lateOut;
    record(lateSocket, lateOut);
    HTTPSocket silentSocket;
    Delivered silentOut;
    record(silentSocket, silentOut);
    // Generous: the two requests go out well before it.
    constexpr auto kSilence = 2s;
    silentSocket.setInactivityLimit(kSilence);
    const auto silentStart = Clock::now();
    silentSocket.Get(camera.url("/silent"));
    lateSocket.Get(other.url("/late"));
    ASSERT_TRUE(waiter.waitFor(
        [&] { return camera.requests().size() == 1 && other.requests().size() == 1; }));
    ASSERT_TRUE(silentOut.errors.empty()) << "the machine took longer than the silence limit";

    // Counts the event loop's rounds from a moment on: a socket that became readable is seen by
    // the next round.
    int rounds = 0;
    const auto afterRounds = [&](int count) {
        return [&rounds, count] {
            return ++rounds > count;
        };
    };
    StepsInsideTheWait steps;
    steps.start({
        {[&] { return Clock::now() - silentStart > kSilence + 200ms; },
         [&] {
             rounds = 0;
         }},
        {afterRounds(5),
         [&] {
             other.release();
         }},
        {[&] { return other.waitForClosedConnections(1, 0ms); },
         [&] {
             rounds = 0;
         }},
        {afterRounds(5),
         [&] {
             camera.release();
         }},
    });
    HTTPSocket socket;
    const std::string body = socket.Get(camera.url("/held"), 30);
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(body, "held page");
    EXPECT_TRUE(lateOut.pages.empty()) << "the other socket's page came inside the wait";
    EXPECT_TRUE(silentOut.errors.empty()) << "the silence failure came inside the wait";

    // Kept back, not lost.
    EXPECT_TRUE(waiter.waitFor([&] { return lateOut.pages.size() == 1; }));
    ASSERT_EQ(lateOut.pages.size(), 1u);
    EXPECT_EQ(lateOut.pages[0].content, "late page");
    EXPECT_TRUE(waiter.waitFor([&] { return silentOut.errors.size() == 1; }));
    EXPECT_EQ(silentOut.errors, std::vector<int>{HTTPSocket::kLostConnection});
}

} // namespace
