/*
 * Sends the camera client answers built byte by byte, malformed, oversized, cut short or reset,
 * and checks what it keeps and reports. raw() and reset() turn literal bytes into FakeReply
 * values, and hostileCases() pairs each with the body, status and error the client must end with.
 * The same list runs through a synchronous Get, which must end well before its time-out, and an
 * asynchronous Get, whose single page or single error is captured by record(). The later tests
 * check the in-memory body and page limits, the synchronous time-out as one of inactivity, and
 * that input handling never nests inside itself.
 */
#include "net/HTTPSocketFixture.h"

#include <chrono>

// Anyone on the camera's network can answer in its place: whatever comes back, the client
// neither crashes nor hangs nor holds more than its limits.
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace std::string_literals;

// The bytes go out exactly as given, with no header block built around them; with holdOpen the
// connection stays open after them, so only the client's own limits can end the read.
FakeReply raw(std::string bytes, bool holdOpen = false) {
    FakeReply reply;
    reply.raw = std::move(bytes);
    reply.holdOpen = holdOpen;
    return reply;
}

// The camera ends the connection with a reset after these bytes.
FakeReply reset(std::string bytes) {
    FakeReply reply = raw(std::move(bytes));
    reply.reset = true;
    return reply;
}

// A status of 0 marks an answer whose status line the client never accepted; an error of 0 marks
// success, and the asynchronous test then expects a page rather than an error.
struct HostileCase {
    const char* name;
    FakeReply reply;
    std::string body;
    int status;
    int error;
};

// A 70 KiB header line that never ends while the connection stays open: the client must give up
// with a lost connection rather than keep reading.
std::vector<HostileCase> hostileCases() {
    const std::string endless = "HTTP/1.0 200 OK\r\nX: " + std::string(70 * 1024, 'h');
    return {
        {"header block that never ends", raw(endless, true), "", 0, HTTPSocket::kLostConnection},
        {"body larger than its length, connection held",
         raw("HTTP/1.0 200 OK\r\nContent-Length: "
             "5\r\n\r\nHello" +
                 std::string(100000, 'X'),
             true),
         "Hello", 200, 0},
        {"garbage status line", raw("\x01\x02 garbage\r\n\r\nbody"), "body", 0, 0},
        {"non-numeric length", raw("HTTP/1.0 200 OK\r\nContent-Length: lots\r\n\r\nxyz"), "xyz",
         200, 0},
        {"negative length", raw("HTTP/1.0 200 OK\r\nContent-Length: -3\r\n\r\nxyz"), "xyz", 200, 0},
        {"huge length", raw("HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nxyz"),
         "xyz", 200, HTTPSocket::kLostConnection},
        {"closed inside a body with a length",
         raw("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly part"), "only part", 200,
         HTTPSocket::kLostConnection},
        {"NUL and non-UTF-8 bytes", raw("HTTP/1.0 200\0 OK\r\nX: \xff\r\n\r\n\0\xc3\x28\xff"s),
         "\0\xc3\x28\xff"s, 200, 0},
        {"closed before any byte", raw(""), "", 0, HTTPSocket::kLostConnection},
        {"closed inside the header block", raw("HTTP/1.0 200 OK\r\nContent-Le"), "", 0,
         HTTPSocket::kLostConnection},
        // A reset is no end of the answer: a listing without a length, reset halfway, must not
        // pass for the whole list.
        {"reset inside a body without a length",
         reset("HTTP/1.0 200 OK\r\n\r\n<a href=\"GOPR0001.JPG\">"), "<a href=\"GOPR0001.JPG\">",
         200, HTTPSocket::kLostConnection},
        {"reset inside a body with a length",
         reset("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly part"), "only part", 200,
         HTTPSocket::kLostConnection},
        {"reset inside the header block", reset("HTTP/1.0 200 OK\r\nContent-Le"), "", 0,
         HTTPSocket::kLostConnection},
        {"reset before any byte", reset(""), "", 0, HTTPSocket::kLostConnection},
        {"reset after the whole length", reset("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello"),
         "Hello", 200, 0},
    };
}

// The 20 s time-out is twice the 10 s bound, so every case must end by the answer's close, reset
// or a limit, never by waiting out the timer.
TEST_F(HttpSocketTest, HostileAnswersToSynchronousGet) {
    for (const HostileCase& c : hostileCases()) {
        camera.setReply("/hostile", c.reply);
        HTTPSocket socket;
        const auto started = Clock::now();
        EXPECT_EQ(socket.Get(camera.url("/hostile"), 20), c.body) << c.name;
        EXPECT_LT(Clock::now() - started, 10s) << c.name << ": waited for the time-out";
        EXPECT_EQ(socket.HTTPStatusCode(), c.status) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), c.error) << c.name;
    }
}

// Waits for the first page or error; an error case must then have delivered exactly one error and
// no page, and a success exactly one page with the expected body and status.
TEST_F(HttpSocketTest, HostileAnswersToAsynchronousGet) {
    for (const HostileCase& c : hostileCases()) {
        camera.setReply("/hostile", c.reply);
        HTTPSocket socket;
        Delivered out;
        record(socket, out);
        socket.Get(camera.url("/hostile"));
        ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty() || !out.errors.empty(); }))
            << c.name;
        if (c.error != 0) {
            EXPECT_EQ(out.errors, std::vector<int>{c.error}) << c.name;
            EXPECT_TRUE(out.pages.empty()) << c.name;
        } else {
            ASSERT_EQ(out.pages.size(), 1u) << c.name;
            EXPECT_EQ(out.pages[0].content, c.body) << c.name;
            EXPECT_EQ(out.pages[0].status, c.status) << c.name;
        }
    }
}

// A page and a synchronous body each have their own limit: a camera page is small, while the
// synchronous GET reads a whole photo.
TEST_F(HttpSocketTest, InMemoryBodyIsCapped) {
    // /flood has no length and stays open, so only a limit ends it; /photo is a 50000-byte page
    // with its length.
    camera.setReply("/flood", raw("HTTP/1.0 200 OK\r\n\r\n" + std::string(50000, 'f'), true));
    camera.setReply("/photo", page(std::string(50000, 'p')));

    HTTPSocket socket;
    // With a limit of 1000, the synchronous Get returns the first 1000 bytes and reports
    // kBodyTooLarge.
    socket.setMemoryBodyLimit(1000);
    EXPECT_EQ(socket.Get(camera.url("/flood"), 20), std::string(1000, 'f'));
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kBodyTooLarge);
    EXPECT_EQ(socket.HTTPStatusCode(), 200) << "the status stays readable";

    Delivered out;
    record(socket, out);
    // The memory limit goes back to its maximum, so the asynchronous error can come from the page
    // limit alone.
    socket.setPageLimit(1000);
    socket.setMemoryBodyLimit(HTTPSocket::kMaxBodyInMemory);
    socket.Get(camera.url("/flood"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kBodyTooLarge});
    EXPECT_TRUE(out.pages.empty());

    // The same socket, still with its page limit of 1000, reads all 50000 bytes synchronously.
    EXPECT_EQ(socket.Get(camera.url("/photo"), 20), std::string(50000, 'p'))
        << "the page limit holds no synchronous body back";
    EXPECT_EQ(socket.LastErrorCode(), 0);
    EXPECT_GE(HTTPSocket::kMaxBodyInMemory, std::int64_t{64} * 1024 * 1024)
        << "a 12-megapixel JPEG must fit";
}

// A body of exactly the limit is whole; one byte more is cut off at the limit. The limit is a
// size the body may have, not one it must stay below.
TEST_F(HttpSocketTest, InMemoryBodyOfExactlyTheLimitArrivesWhole) {
    constexpr std::int64_t kLimit = 1000;
    struct Case {
        const char* name;
        std::int64_t size;
        bool withLength; // else the body runs to the close
        std::size_t pieceSize;
    };
    const Case cases[] = {
        {"exactly the limit, with its length", kLimit, true, 0},
        {"exactly the limit, up to the close", kLimit, false, 0},
        {"exactly the limit, in pieces of 7", kLimit, true, 7},
        {"one byte over, with its length", kLimit + 1, true, 0},
        {"one byte over, up to the close", kLimit + 1, false, 0},
    };
    for (const Case& c : cases) {
        std::string body;
        // The body cycles through a to z, so a cut at the wrong offset shows: byte 1000 would be
        // 'a' + 1000 % 26 = 'm'.
        for (std::int64_t i = 0; i < c.size; ++i) {
            body += static_cast<char>('a' + i % 26);
        }
        FakeReply reply = page(body);
        reply.withLength = c.withLength;
        reply.pieceSize = c.pieceSize;
        camera.setReply("/body", reply);
        // For 1001 bytes, whole is false and kept is the first 1000; for 1000 bytes, kept is the
        // whole body.
        const bool whole = c.size <= kLimit;
        const std::string kept = body.substr(0, static_cast<std::size_t>(kLimit));

        HTTPSocket socket;
        socket.setMemoryBodyLimit(kLimit);
        EXPECT_EQ(socket.Get(camera.url("/body"), 20), kept) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), whole ? 0 : HTTPSocket::kBodyTooLarge) << c.name;

        // The same socket is reused for the asynchronous GET, with the page limit equal to the
        // memory limit, so both paths meet the same boundary.
        Delivered out;
        record(socket, out);
        socket.setPageLimit(kLimit);
        socket.Get(camera.url("/body"));
        ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty() || !out.errors.empty(); }))
            << c.name;
        if (whole) {
            ASSERT_EQ(out.pages.size(), 1u) << c.name;
            EXPECT_EQ(out.pages[0].content, body) << c.name << ": the page";
            EXPECT_TRUE(out.errors.empty()) << c.name;
        } else {
            EXPECT_TRUE(out.pages.empty()) << c.name;
            EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kBodyTooLarge}) << c.name;
        }
    }
}

// The time-out is one of inactivity: a slow body keeps the wait going, a stalled one ends it.
TEST_F(HttpSocketTest, SynchronousTimeoutCountsFromTheLastBodyBytes) {
    // Five pieces of 100 bytes, 350 ms apart, take about 1.4 s in all, past the 1 s time-out, yet
    // each gap is shorter than it.
    FakeReply slow;
    slow.body = std::string(500, 's');
    slow.pieceSize = 100;
    slow.delayBetweenPieces = 350ms;
    camera.setReply("/slow", slow);
    FakeReply stalled;
    stalled.body = std::string(500, 't');
    // The 300 bytes include the header block, so the body stops short before the silence.
    stalled.stallAfter = 300;
    camera.setReply("/stalled", stalled);

    HTTPSocket socket;
    EXPECT_EQ(socket.Get(camera.url("/slow"), 1), slow.body);
    EXPECT_EQ(socket.LastErrorCode(), 0);

    // The stalled GET ends with kTimedOut but returns the body bytes that came, and its status
    // stays readable.
    const std::string partial = socket.Get(camera.url("/stalled"), 1);
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kTimedOut);
    EXPECT_FALSE(partial.empty());
    EXPECT_EQ(partial, std::string(partial.size(), 't')) << "what arrived before the time-out";
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
}

// A handler that runs a nested event loop while this socket's input is being handled must not
// see the socket's next input inside it.
TEST_F(HttpSocketTest, NoInputHandlingNestedInsideItself) {
    // Twenty pieces of 1000 bytes arrive 2 ms apart, while the handler spins a nested loop for 15
    // ms, so later pieces are already waiting while the handler runs.
    FakeReply pieces;
    pieces.body = std::string(20000, 'n');
    pieces.pieceSize = 1000;
    pieces.delayBetweenPieces = 2ms;
    camera.setReply("/pieces", pieces);
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    int depth = 0;
    int deepest = 0;
    std::int64_t received = 0;
    socket.ReceiveProgress.bind(
        [&](HTTPSocket&, std::int64_t, std::int64_t, const std::string& piece) {
            ++depth;
            deepest = std::max(deepest, depth);
            received += static_cast<std::int64_t>(piece.size());
            EventWaiter nested; // like a message box shown from the handler
            nested.waitFor([] { return false; }, 15ms);
            --depth;
        });
    socket.Get(camera.url("/pieces"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    // A depth of 1 shows that no input handler ran inside another; received shows that no piece
    // was lost while they waited.
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(received, 20000);
    EXPECT_EQ(out.pages[0].content, pieces.body);
}
} // namespace
