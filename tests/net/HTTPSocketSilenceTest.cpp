// An asynchronous request that hears nothing ends: a camera out of Wi-Fi range neither sends nor
// closes, and a reset is no end of an answer. Both end as a lost connection.
#include "net/HTTPSocketFixture.h"
#include "support/FileBytes.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::int64_t milliseconds(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Long enough that a loaded machine never starves a steady answer of it, short enough for a test.
constexpr auto kLimit = 600ms;

struct DownloadEnd {
    const char* name;
    FakeReply reply;
    bool completes;       // DownloadComplete; otherwise Error with kLostConnection
    std::size_t fileSize; // what the destination file holds afterwards
};

std::vector<DownloadEnd> downloadEnds() {
    const std::string body(4000, 'd');
    FakeReply silentInBody;
    silentInBody.body = body;
    silentInBody.stallAfter = 1500; // the header block and part of the body
    FakeReply silentFromTheStart;
    silentFromTheStart.body = body;
    silentFromTheStart.stallAfter = 0;
    FakeReply resetInBody;
    resetInBody.body = body;
    resetInBody.closeAfter = 1500;
    resetInBody.reset = true;
    FakeReply resetWithoutLength = resetInBody;
    resetWithoutLength.withLength = false;
    FakeReply closedShort;
    closedShort.body = body;
    closedShort.closeAfter = 1500;
    FakeReply steady;
    steady.body = body;
    steady.pieceSize = 400;
    steady.delayBetweenPieces = kLimit / 6; // the whole answer takes longer than the limit
    const std::size_t header = silentInBody.bytes(false).size() - body.size();
    const std::size_t headerWithoutLength = resetWithoutLength.bytes(false).size() - body.size();
    return {
        {"silent inside the body", silentInBody, false, 1500 - header},
        {"silent before the header block", silentFromTheStart, false, 0},
        {"reset inside the body", resetInBody, false, 1500 - header},
        // Without a length the close is the answer's end: a reset must not pass for it.
        {"reset inside a body without a length", resetWithoutLength, false,
         1500 - headerWithoutLength},
        // An orderly close short of the length completes; the file's size tells.
        {"closed short of its length", closedShort, true, 1500 - header},
        {"steady but slower in all than the limit", steady, true, body.size()},
    };
}

TEST_F(HttpSocketTest, DownloadEndsOnSilenceAndReset) {
    for (const DownloadEnd& c : downloadEnds()) {
        camera.setReply("/file", c.reply);
        const std::string file = path("file");
        HTTPSocket socket;
        socket.setInactivityLimit(kLimit);
        Delivered out;
        record(socket, out);
        const auto started = Clock::now();
        socket.Get(camera.url("/file"), file);
        ASSERT_TRUE(
            waiter.waitFor([&] { return !out.downloads.empty() || !out.errors.empty(); }, 30s))
            << c.name;
        const auto took = Clock::now() - started;
        if (c.completes) {
            EXPECT_TRUE(out.errors.empty()) << c.name;
            EXPECT_EQ(out.downloads.size(), 1u) << c.name;
        } else {
            EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kLostConnection}) << c.name;
            EXPECT_TRUE(out.downloads.empty()) << c.name;
            EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection) << c.name;
        }
        EXPECT_FALSE(socket.IsBusy()) << c.name;
        EXPECT_EQ(std::filesystem::file_size(file), c.fileSize) << c.name << ": what arrived stays";
        if (c.reply.stallAfter) {
            EXPECT_GE(took, kLimit) << c.name << ": given up before the limit";
        }
    }
}

// The limit counts silence, not the whole request: every piece that arrives starts it anew.
TEST_F(HttpSocketTest, PageGivenUpAfterItsLimitOfSilence) {
    FakeReply stalled = page(std::string(3000, 'p'));
    stalled.stallAfter = 1000;
    camera.setReply("/page", stalled);
    HTTPSocket socket;
    EXPECT_EQ(socket.inactivityLimit(), 0ms) << "no limit unless one is set";
    socket.setInactivityLimit(kLimit);
    Delivered out;
    record(socket, out);
    socket.Get(camera.url("/page"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.errors.empty(); }, 30s));
    EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kLostConnection});
    EXPECT_TRUE(out.pages.empty());
    EXPECT_GT(out.progressBytes, 0);
    ASSERT_TRUE(camera.waitForClosedConnections(1, 5s)) << "the silent connection is closed";
}

// The limit counts from the last piece, not from the request's start. The camera sends a piece
// at half the limit and stalls; the test lets the rest go only once the request has lived past a
// limit from its start, which a limit the piece did not start anew would have ended. A round
// whose times cannot tell (the piece late, the test woken late) proves nothing and runs again.
TEST_F(HttpSocketTest, PieceStartsTheLimitAnew) {
    constexpr auto kLimitHere = 2000ms;
    constexpr auto kPieceAfter = kLimitHere / 2; // the camera's wait: the least it takes
    constexpr auto kReleaseTime = 500ms;         // kept free for the rest to leave the camera
    const std::string body(4000, 'd');
    FakeReply reply = page(body);
    reply.delayBeforeHeaders = kPieceAfter;
    const std::size_t piece = 1000;
    reply.stallAfter = reply.bytes(false).size() - body.size() + piece;
    camera.setReply("/piece", reply);
    bool told = false;
    for (int round = 1; round <= 5 && !told; ++round) {
        camera.holdAgain(); // the last round's hold has gone on: its connection ended
        const std::string file = path("piece");
        HTTPSocket socket;
        socket.setInactivityLimit(kLimitHere);
        Delivered out;
        record(socket, out);
        const auto before = Clock::now();
        socket.Get(camera.url("/piece"), file);
        const auto asked = Clock::now();
        // Taken when the test sees the piece: no earlier than the socket read it.
        std::optional<Clock::time_point> pieceSeen;
        waiter.waitFor(
            [&] {
                if (!pieceSeen && out.progressBytes == static_cast<std::int64_t>(piece)) {
                    pieceSeen = Clock::now();
                }
                return false;
            },
            std::max(1ms, std::chrono::ceil<std::chrono::milliseconds>(asked + kLimitHere + 50ms -
                                                                       Clock::now())));
        const auto woke = Clock::now();
        // A limit from the start ends the request by asked + kLimitHere at the latest, unless
        // the piece still lay unread then; one from the piece not before before + kPieceAfter +
        // kLimitHere.
        const bool pieceInTime = pieceSeen && *pieceSeen < before + kLimitHere;
        const bool wokeInTime = woke < before + kPieceAfter + kLimitHere - kReleaseTime;
        if (pieceInTime && wokeInTime) {
            told = true;
            ASSERT_TRUE(socket.IsBusy() && out.errors.empty())
                << "found ended " << milliseconds(woke - before)
                << " ms after its start, the piece having come after "
                << milliseconds(*pieceSeen - before) << " ms";
        }
        camera.release();
        ASSERT_TRUE(
            waiter.waitFor([&] { return !out.downloads.empty() || !out.errors.empty(); }, 30s))
            << "round " << round;
        if (told) {
            EXPECT_TRUE(out.errors.empty()) << "the rest came in time";
            EXPECT_EQ(out.downloads.size(), 1u);
            EXPECT_EQ(std::filesystem::file_size(file), body.size());
        }
        ASSERT_TRUE(camera.waitForClosedConnections(static_cast<std::size_t>(round), 30s));
    }
    EXPECT_TRUE(told) << "no round's times could tell: the machine too slow for the limit";
}

// A request that ended leaves no limit running: the next one on the socket gets its own.
TEST_F(HttpSocketTest, EachRequestCountsItsOwnSilence) {
    FakeReply quick = page("quick");
    camera.setReply("/quick", quick);
    FakeReply stalled = page(std::string(3000, 's'));
    stalled.stallAfter = 1000;
    camera.setReply("/stalled", stalled);
    HTTPSocket socket;
    socket.setInactivityLimit(kLimit);
    Delivered out;
    record(socket, out);
    socket.Get(camera.url("/quick"));
    ASSERT_TRUE(waiter.waitFor([&] { return out.pages.size() == 1; }));
    socket.Get(camera.url("/stalled"));
    const auto started = Clock::now();
    ASSERT_TRUE(waiter.waitFor([&] { return !out.errors.empty(); }, 30s));
    EXPECT_GE(Clock::now() - started, kLimit);
    EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kLostConnection});
}

// The completion test of the download chain reads the length the answer was read by.
TEST_F(HttpSocketTest, ExpectedLengthIsTheOneTheAnswerWasReadBy) {
    const struct {
        const char* name;
        std::string lengthHeader;
        std::int64_t expected;
    } cases[] = {
        {"plain", "Content-Length: 12\r\n", 12},
        {"none", "", 0},
        {"an exponent: its leading digits", "Content-Length: 1e30\r\n", 1},
        {"negative", "Content-Length: -5\r\n", 0},
    };
    for (const auto& c : cases) {
        FakeReply reply;
        reply.raw = "HTTP/1.0 200 OK\r\n" + c.lengthHeader + "\r\nhello world!";
        camera.setReply("/length", reply);
        HTTPSocket socket;
        EXPECT_EQ(socket.expectedLength(), 0) << c.name << ": before any answer";
        socket.Get(camera.url("/length"), 5);
        EXPECT_EQ(socket.expectedLength(), c.expected) << c.name;
    }
}

} // namespace
