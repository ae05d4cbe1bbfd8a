/*
 * Exercises HTTPSocket against the fixture's fake camera, which records the bytes of each request
 * and counts closed connections. The tests cover the exact bytes of GET and HEAD requests, and
 * what the synchronous Get, GetUntilHeaders and GetHeaders return. They also check status and
 * error codes, the order of the asynchronous events, downloads to a file, what Yield changes
 * during a wait, and sockets deleted from inside their own handlers. `record` collects a socket's
 * events into a Delivered, and `waiter.waitFor` waits until a condition holds while events run.
 * Before counting events, many tests run a yielding synchronous Get on another socket so that
 * anything still queued is delivered first.
 */
#include "net/HTTPSocketFixture.h"
#include "support/ResidentMemory.h"

#include "platform/core/UserInterfaceHold.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {
using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

// Signed, so that memory given back shows as a fall.
std::int64_t residentBytes() {
    // VmRSS is the resident-set figure of the process; the test on read buffers compares two
    // readings taken before and after sockets are made.
    return static_cast<std::int64_t>(statusBytes("VmRSS"));
}

// Reads in binary mode so bytes compare exactly; a file that cannot be opened reads as an empty
// string, which some checks rely on.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HttpSocketTest, RequestBytesToTheByte) {
    // The "s" literal in the NUL case keeps the bytes after the NUL; a plain char literal would
    // end the URL at it.
    struct Case {
        const char* name;
        std::string url;
        std::string expectedFirstLine;
    } const cases[] = {
        {"DCIM base URL", camera.url("/videos/DCIM/"), "GET /videos/DCIM/ HTTP/1.0"},
        {"URL without a path", camera.url(""), "GET / HTTP/1.0"},
        {"query kept as written", camera.url("/videos/DCIM/?order=N"),
         "GET /videos/DCIM/?order=N HTTP/1.0"},
        // A name from a camera page once went raw into the request line, so a line end in it
        // wrote header lines of the camera's choosing.
        {"name with CR, LF, blank and NUL", camera.url("/videos/DCIM/A\r\nX: 1 \0.JPG"s),
         "GET /videos/DCIM/A%0D%0AX:%201%20%00.JPG HTTP/1.0"},
        {"name with bytes above 0x7F", camera.url("/videos/DCIM/\xC3\xA9t\xE9.JPG"),
         "GET /videos/DCIM/%C3%A9t%E9.JPG HTTP/1.0"},
    };
    // One socket serves every case, so each Get must run by itself; `count` is the running total
    // of requests the camera should have seen, and back() is the newest.
    HTTPSocket socket;
    std::size_t count = 0;
    for (const Case& c : cases) {
        socket.Get(c.url, 5);
        ASSERT_TRUE(camera.waitForRequests(++count, 5s)) << c.name;
        // Every request carries the same three headers after its first line, and the Host value is
        // the URL's own host and port text.
        EXPECT_EQ(camera.requests().back(), c.expectedFirstLine +
                                                "\r\nAccept: */*\r\nAccept-Language: en\r\nHost: " +
                                                camera.address() + ":8080\r\n\r\n")
            << c.name;
    }
    // After the Gets, Address and Port read back the host and port of the last URL, not any value
    // set beforehand.
    EXPECT_EQ(socket.Address(), camera.address());
    EXPECT_EQ(socket.Port(), 8080);
}

// The URL names no port, so the connection must use the Port property (8080, where the fake
// listens); the Host line still carries only what the URL wrote, with no ":8080" added.
TEST_F(HttpSocketTest, UrlWithoutPortUsesTheSocketsPort) {
    camera.setReply("/x", page("hello"));
    HTTPSocket socket;
    socket.setProperty("Port", PropertyValue(std::int64_t{8080}));
    EXPECT_EQ(socket.Get("http://" + camera.address() + "/x", 5), "hello");
    ASSERT_EQ(camera.requests().size(), 1u);
    EXPECT_NE(camera.requests()[0].find("Host: " + camera.address() + "\r\n"), std::string::npos);
}

// A fresh socket per case; a 10-second time-out that ended any case would leave LastErrorCode
// nonzero, so the zero check also shows that none of them waited it out.
TEST_F(HttpSocketTest, SynchronousGetResults) {
    FakeReply noLength = page("no length here");
    noLength.withLength = false;
    FakeReply heldAfterLength = page("exact");
    heldAfterLength.holdOpen = true;
    // 3000 bytes in pieces of 500 with 5 ms between them make six arrivals, so the body has to be
    // put together across several reads.
    FakeReply slowPieces = page(std::string(3000, 'z'));
    slowPieces.pieceSize = 500;
    slowPieces.delayBetweenPieces = 5ms;
    struct Case {
        const char* name;
        const char* path;
        FakeReply reply;
        std::string body;
        int status;
    } const cases[] = {
        {"no Content-Length completes on close", "/a", noLength, "no length here", 200},
        {"length reached ends without waiting for close", "/c", heldAfterLength, "exact", 200},
        {"404 page readable with its status", "/videos/DCIM/999GOPRO/",
         FakeCamera::notFoundPage("/videos/DCIM/999GOPRO/"),
         FakeCamera::notFoundPage("/videos/DCIM/999GOPRO/").body, 404},
        {"body in many pieces", "/d", slowPieces, std::string(3000, 'z'), 200},
    };
    for (const Case& c : cases) {
        camera.setReply(c.path, c.reply);
        HTTPSocket socket;
        EXPECT_EQ(socket.Get(camera.url(c.path), 10), c.body) << c.name;
        EXPECT_EQ(socket.HTTPStatusCode(), c.status) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), 0) << c.name;
    }
}

// A connection that closed before the body reached its Content-Length once delivered the part
// as a whole page: a Wi-Fi drop mid-listing showed a partial media list with no sign of failure.
TEST_F(HttpSocketTest, AnAnswerCutShortIsNoPageButADownloadKeepsItsEnd) {
    // The reply promises 100 bytes but the fake sends only this text, in 16-byte pieces, and then
    // closes, because holdOpen is left unset.
    const std::string part = "only forty bytes.......................";
    FakeReply cut;
    cut.raw = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + part;
    cut.pieceSize = 16;
    camera.setReply("/cut", cut);

    HTTPSocket socket;
    // The synchronous Get returns the bytes it has, sets kLostConnection and keeps the 200 status
    // it read.
    EXPECT_EQ(socket.Get(camera.url("/cut"), 10), part) << "what came stays readable";
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection) << "but it is not the body";
    EXPECT_EQ(socket.HTTPStatusCode(), 200);

    Delivered out;
    // In the asynchronous form the same reply raises exactly one Error and no PageReceived.
    record(socket, out);
    socket.Get(camera.url("/cut"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kLostConnection});
    EXPECT_TRUE(out.pages.empty());

    // The import's progress notices a short file; the download ends as it always did.
    out = {};
    // `record` keeps a reference to `out`, so resetting it above keeps the handlers bound while
    // clearing what they collected; the file download then finishes normally, with lastTotal taken
    // from the promised Content-Length of 100.
    socket.Get(camera.url("/cut"), path("cut"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.downloads.empty(); }));
    EXPECT_EQ(readFile(path("cut")), part);
    EXPECT_EQ(out.lastTotal, 100);
    EXPECT_TRUE(out.errors.empty());
}

// A probe needs an answer's status, not its body. It once received the whole body: a
// low-resolution copy of 1 GiB over Wi-Fi held the window for minutes.
TEST_F(HttpSocketTest, GetUntilHeadersEndsWithTheHeaderBlockAndLeavesTheBodyUnread) {
    // Each case runs GetUntilHeaders with a one-second time-out, and every outcome, success or
    // failure, must leave the socket disconnected.
    const std::string headerBlock = "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    FakeReply stalledBody;
    stalledBody.raw = headerBlock + "the first bytes of the body";
    // With the fake stalled right after the header block, a call that read on into the body would
    // time out instead of returning headers.
    stalledBody.stallAfter = headerBlock.size(); // until released: a condition, not a time
    FakeReply huge = page("ftyp");
    huge.bulk = std::string(64 * 1024, 'L');
    // 64 KiB repeated up to 1 GiB; returning within the one-second time-out shows the body was not
    // read.
    huge.bulkSize = std::size_t{1} << 30;
    FakeReply held;
    held.raw = "";
    held.holdOpen = true;
    FakeReply unfinished;
    unfinished.raw = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n"; // the empty line never comes
    unfinished.holdOpen = true;
    FakeReply closedEarly;
    closedEarly.raw = "HTTP/1.0 200 OK\r\nContent-Len";
    struct Case {
        const char* name;
        const char* path;
        FakeReply reply;
        bool headers;
        int status;
        int error;
    } const cases[] = {
        {"a body held back after the header block", "/stalled", stalledBody, true, 200, 0},
        {"a body of 1 GiB", "/huge", huge, true, 200, 0},
        {"the camera's 404 page", "/missing", FakeCamera::notFoundPage("/missing"), true, 404, 0},
        {"no answer before the time-out", "/held", held, false, 0, HTTPSocket::kTimedOut},
        // Header bytes are no progress, as for a HEAD: the time-out still ends it.
        {"a header block that never ends", "/unfinished", unfinished, false, 0,
         HTTPSocket::kTimedOut},
        {"a close inside the header block", "/closed", closedEarly, false, 0,
         HTTPSocket::kLostConnection},
    };
    // Closed connections are counted across the whole fake, so the expected total grows by one per
    // case.
    std::size_t connections = 0;
    for (const Case& c : cases) {
        camera.setReply(c.path, c.reply);
        HTTPSocket socket;
        const auto headers = socket.GetUntilHeaders(camera.url(c.path), 1);
        ++connections;
        EXPECT_EQ(headers.has_value(), c.headers) << c.name;
        EXPECT_EQ(socket.HTTPStatusCode(), c.status) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), c.error) << c.name;
        EXPECT_FALSE(socket.IsConnected()) << c.name;
        // The camera, still sending or holding, sees the connection end.
        EXPECT_TRUE(camera.waitForClosedConnections(connections, 10s)) << c.name;
    }
    // Lets the stalled reply run on so the fake does not stay blocked after the test.
    camera.release();
}

// The probe's request is the very GET that Get(url, timeout) sends.
TEST_F(HttpSocketTest, GetUntilHeadersSendsTheSameGet) {
    // The first Get and the probe hit the same URL, so the two recorded requests must be
    // byte-for-byte equal.
    camera.setReply("/videos/DCIM/100GOPRO/GOPR0002.LRV", page("LRV bytes"));
    const std::string url = camera.url("/videos/DCIM/100GOPRO/GOPR0002.LRV");
    HTTPSocket socket;
    ASSERT_EQ(socket.Get(url, 5), "LRV bytes");
    ASSERT_TRUE(socket.GetUntilHeaders(url, 5));
    const std::vector<std::string> requests = camera.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], requests[0]);
    // rfind with position 0 is a starts-with test: the probe is a GET, not a HEAD.
    EXPECT_EQ(requests[1].rfind("GET /videos/DCIM/100GOPRO/GOPR0002.LRV HTTP/1.0\r\n", 0), 0u);
}

// A wait that lets no event run holds the window: it shows what changed before it blocks (the
// user-interface side does that; here a counter stands in for it). One that yields does not.
TEST_F(HttpSocketTest, OnlyAWaitWithoutYieldHoldsTheUserInterface) {
    // The seam's observer runs once each time a wait holds the user interface; it notes how many
    // requests the camera had seen at that moment.
    camera.setReply("/page", page("hello"));
    struct Hold {
        std::size_t requestsAtStart;
    };
    std::vector<Hold> holds;
    // The lambda captures `holds` and `camera` by reference, so it is cleared at the end of the
    // test before those go away.
    testing_seam::setHoldObserver([&] { holds.push_back({camera.requests().size()}); });
    struct Case {
        const char* name;
        bool yield;
        std::function<void(HTTPSocket&, const std::string&)> call;
        bool holds;
    } const cases[] = {
        {"Get(url, timeout)", false, [](HTTPSocket& s, const std::string& u) { s.Get(u, 5); },
         true},
        {"GetUntilHeaders", false,
         [](HTTPSocket& s, const std::string& u) { s.GetUntilHeaders(u, 5); }, true},
        {"GetHeaders", false, [](HTTPSocket& s, const std::string& u) { s.GetHeaders(u, 5); },
         true},
        {"GetHeaders with Yield", true,
         [](HTTPSocket& s, const std::string& u) { s.GetHeaders(u, 5); }, false},
        {"Get(url, timeout) with Yield", true,
         [](HTTPSocket& s, const std::string& u) { s.Get(u, 5); }, false},
    };
    for (const Case& c : cases) {
        holds.clear();
        const std::size_t before = camera.requests().size();
        HTTPSocket socket;
        socket.setYield(c.yield);
        c.call(socket, camera.url("/page"));
        EXPECT_EQ(camera.requests().size(), before + 1) << c.name;
        // The non-yielding calls, including GetHeaders, must hold exactly once per call; the
        // yielding ones never.
        ASSERT_EQ(holds.size(), c.holds ? 1u : 0u) << c.name;
        if (c.holds) {
            // At the hold the camera's count must still equal `before`.
            EXPECT_EQ(holds[0].requestsAtStart, before) << c.name << ": held after the request";
        }
    }
    testing_seam::setHoldObserver(nullptr);
}

TEST_F(HttpSocketTest, GetHeadersFindsNamesInAnyCase) {
    FakeReply reply;
    // Header names arrive in lower case and in capitals, while the lookups below use mixed case.
    reply.raw = "HTTP/1.0 200 OK\r\ncontent-length: 190000\r\nLAST-MODIFIED: Sun, 14 Nov 2010 "
                "17:17:13 GMT\r\n\r\n";
    camera.setReply("/videos/DCIM/100GOPRO/GOPR0001.JPG", reply);
    HTTPSocket socket;
    socket.setYield(true);
    const auto headers = socket.GetHeaders(camera.url("/videos/DCIM/100GOPRO/GOPR0001.JPG"), 5);
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->Value("Content-Length"), "190000");
    EXPECT_EQ(headers->Value("Last-Modified"), "Sun, 14 Nov 2010 17:17:13 GMT");
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
    // GetHeaders sends HEAD, which the start of the recorded request shows.
    EXPECT_EQ(
        camera.requests().at(0).rfind("HEAD /videos/DCIM/100GOPRO/GOPR0001.JPG HTTP/1.0\r\n", 0),
        0u);
}

// The time-out of a HEAD counts from the connection: its header block does not restart it. The
// camera sends the header block halfway to the time-out and closes between the time-out and the
// end of one restarted by the header block, so the answer tells which came first: the time-out,
// or the close that a restarted wait would have met.
TEST_F(HttpSocketTest, HeadTimeOutCountsFromTheConnectionNotFromTheHeaderBlock) {
    constexpr int kTimeout = 6; // seconds
    const std::string headerBlock = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
    FakeReply reply;
    // pieceSize equals the header block, so the block goes as one piece after 3 s and "x" as a
    // second piece 5 s later, at 8 s.
    reply.raw = headerBlock + "x"; // the byte after the pause, then the close
    reply.pieceSize = headerBlock.size();
    reply.delayBeforeHeaders = 3s;
    // The close at 8 s: 2 s after the time-out, 1 s before one restarted at 3 s would end.
    reply.delayBetweenPieces = 5s;
    camera.setReply("/held", reply);
    for (const bool yield : {false, true}) {
        HTTPSocket socket;
        socket.setYield(yield);
        const auto headers = socket.GetHeaders(camera.url("/held"), kTimeout);
        // The headers that arrived at 3 s are kept and returned even though the call then ends
        // with kTimedOut at 6 s; a wait restarted at 3 s would run to 9 s and meet the close at 8
        // s first.
        ASSERT_TRUE(headers) << "yield " << yield;
        EXPECT_EQ(headers->Value("Content-Length"), "0") << "yield " << yield;
        EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kTimedOut)
            << "counted from the header block instead; yield " << yield;
    }
}

// The earlier success sets status 200, so the zero after the failure shows the status is reset
// rather than left over.
TEST_F(HttpSocketTest, UnreachableCameraGivesNothingAtOnce) {
    camera.setReply("/ok", page("fine"));
    HTTPSocket socket;
    ASSERT_EQ(socket.Get(camera.url("/ok"), 5), "fine");
    ASSERT_EQ(socket.HTTPStatusCode(), 200);

    const auto started = Clock::now();
    EXPECT_EQ(socket.Get(unreachableUrl(), 30), "");
    EXPECT_EQ(socket.HTTPStatusCode(), 0) << "a failed request leaves no earlier status behind";
    EXPECT_FALSE(socket.GetHeaders(unreachableUrl(), 30));
    EXPECT_EQ(socket.HTTPStatusCode(), 0);
    // An unreachable host reports kLostConnection rather than kTimedOut, and both calls together
    // must finish well inside their 30-second time-outs.
    EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kLostConnection);
    EXPECT_LT(Clock::now() - started, 5s) << "waited for the time-out";
}

TEST_F(HttpSocketTest, AsynchronousGetDeliversEventsInOrder) {
    camera.setReply("/videos/DCIM/", page("<html>folders</html>"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    int connectedBeforeProgress = -1;
    // Notes how many Connected events had come by the first progress event; 1 shows Connected came
    // first.
    socket.ReceiveProgress.bind([&](HTTPSocket&, std::int64_t, std::int64_t, const std::string&) {
        if (connectedBeforeProgress < 0) {
            connectedBeforeProgress = out.connected;
        }
    });
    socket.Get(camera.url("/videos/DCIM/"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    EXPECT_EQ(out.connected, 1);
    EXPECT_EQ(connectedBeforeProgress, 1);
    EXPECT_EQ(out.pages[0].url, camera.url("/videos/DCIM/"));
    EXPECT_EQ(out.pages[0].status, 200);
    EXPECT_EQ(out.pages[0].content, "<html>folders</html>");
    // "<html>folders</html>" is 20 bytes, and the Content-Length from page() is delivered with the
    // page's headers.
    EXPECT_EQ(out.pages[0].headers.Value("Content-Length"), "20");
}

TEST_F(HttpSocketTest, TwoGetsInARowDeliverOnlyTheSecond) {
    camera.setReply("/first", page("first"));
    camera.setReply("/second", page("second"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    // The second Get on the same socket replaces the first, so only "second" may be delivered, and
    // Connected only once.
    socket.Get(camera.url("/first"));
    socket.Get(camera.url("/second"));
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    // A round trip on another socket lets anything still queued for the first one arrive.
    HTTPSocket other;
    ASSERT_EQ(other.Get(camera.url("/first"), 5), "first");
    // By this point the camera should have seen at least two requests: "/second" and the other
    // socket's "/first".
    ASSERT_TRUE(waiter.waitFor([&] { return camera.requests().size() >= 2; }));
    other.setYield(true);
    // The yielding Get runs queued events, so a late delivery for the first request would show in
    // the count below.
    ASSERT_EQ(other.Get(camera.url("/first"), 5), "first");
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.pages[0].content, "second");
    EXPECT_EQ(out.connected, 1);
}

// The connect requests call Connect right after Get: one request, one page.
TEST_F(HttpSocketTest, ConnectRightAfterGetDeliversOnce) {
    camera.setReply("/videos/MISC/version.txt", page("{\n\"camera type\":\"HERO4 Black\",\n}\n"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    socket.Get(camera.url("/videos/MISC/version.txt"));
    // Connect while a request is starting must not open a second connection: the camera sees only
    // this request and the later "/other".
    socket.Connect();
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    HTTPSocket other;
    other.setYield(true);
    other.Get(camera.url("/other"), 5);
    EXPECT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.connected, 1);
    EXPECT_EQ(camera.requests().size(), 2u);
}

TEST_F(HttpSocketTest, DownloadIntoFile) {
    // 716813 bytes is not a multiple of the 64 KiB piece size, so the last piece is a short one.
    const std::string body(700 * 1024 + 13, 'm');
    FakeReply reply = page(body);
    reply.pieceSize = 64 * 1024;
    camera.setReply("/videos/DCIM/100GOPRO/GOPR0002.MP4", reply);
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    std::string sizeAtCompletion;
    socket.DownloadComplete.bind([&](HTTPSocket&, const std::string&, int status,
                                     const InternetHeaders&, const std::string& file) {
        // The file is closed before the event: its whole content is on disk.
        sizeAtCompletion = std::to_string(readFile(file).size());
        out.downloads.push_back({"", status, {}, file});
    });
    const std::string file = path("GOPR0002.MP4");
    // Get must empty an existing file before it returns, without waiting for the first byte.
    std::ofstream(file) << "old content that must go";
    socket.Get(camera.url("/videos/DCIM/100GOPRO/GOPR0002.MP4"), file);
    EXPECT_EQ(readFile(file), "") << "emptied before Get returns";
    ASSERT_TRUE(waiter.waitFor([&] { return !out.downloads.empty(); }));
    EXPECT_EQ(sizeAtCompletion, std::to_string(body.size()));
    EXPECT_EQ(readFile(file), body);
    EXPECT_EQ(out.downloads[0].content, file);
    EXPECT_EQ(out.downloads[0].status, 200);
    // Progress must add up to the body alone, and the last progress event must report the body
    // size as both received and total; a download never raises PageReceived.
    EXPECT_EQ(out.progressBytes, static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(out.lastReceived, static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(out.lastTotal, static_cast<std::int64_t>(body.size()));
    EXPECT_TRUE(out.pages.empty());
}

TEST_F(HttpSocketTest, UnusableDownloadFileGivesErrorOneAndNoRequest) {
    struct Case {
        const char* name;
        std::string file;
    } const cases[] = {
        {"a folder", folder.path().toStdString()},
        {"inside a missing folder", path("missing/GOPR0001.JPG")},
    };
    for (const Case& c : cases) {
        HTTPSocket socket;
        Delivered out;
        record(socket, out);
        socket.Get(camera.url("/videos/DCIM/100GOPRO/GOPR0001.JPG"), c.file);
        // The failure is set before Get returns and is also raised as one Error event.
        EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kFileError) << c.name;
        EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kFileError}) << c.name;
    }
    HTTPSocket other;
    other.Get(camera.url("/probe"), 5);
    // The only request the camera saw is the probe, so neither failed Get sent anything.
    EXPECT_EQ(camera.requests().size(), 1u) << "only the probe reached the camera";
}

// The download chain starts the next file from inside DownloadComplete.
TEST_F(HttpSocketTest, GetFromInsideDownloadComplete) {
    camera.setReply("/1", page("one"));
    camera.setReply("/2", page("two"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    socket.DownloadComplete.bind([&](HTTPSocket& s, const std::string& url, int status,
                                     const InternetHeaders&, const std::string& file) {
        // Reading the file inside the handler gives its content, which shows it is complete when
        // the event fires.
        out.downloads.push_back({url, status, {}, readFile(file)});
        if (out.downloads.size() == 1) {
            EXPECT_FALSE(s.IsConnected()) << "the finished request's connection is closed";
            // Starting the next download from inside the handler on the same socket must work and
            // deliver its own DownloadComplete.
            s.Get(camera.url("/2"), path("2"));
        }
    });
    socket.Get(camera.url("/1"), path("1"));
    ASSERT_TRUE(waiter.waitFor([&] { return out.downloads.size() == 2; }));
    EXPECT_EQ(out.downloads[0].content, "one");
    EXPECT_EQ(out.downloads[1].content, "two");
    EXPECT_EQ(out.downloads[1].url, camera.url("/2"));
    EXPECT_TRUE(out.errors.empty());
}

TEST_F(HttpSocketTest, DisconnectMidDownloadStopsEverything) {
    FakeReply reply = page(std::string(200000, 'd'));
    // The fake sends 50000 bytes of the raw reply, headers included, then waits until released.
    reply.stallAfter = 50000;
    camera.setReply("/big", reply);
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    const std::string file = path("big");
    socket.Get(camera.url("/big"), file);
    ASSERT_TRUE(
        waiter.waitFor([&] { return out.progressBytes > 0 && camera.requests().size() == 1; }));
    ASSERT_TRUE(waiter.waitFor([&] {
        // Allows 200 bytes for the header block, so this waits until nearly everything before the
        // stall has been written.
        return out.progressBytes + 200 >= 50000; // the stall point, less the header block
    }));
    socket.Disconnect();
    // Events counted here must not grow after Disconnect, even once the stall is released and
    // queued events have had a chance to run.
    const int eventsAtDisconnect = out.events();
    EXPECT_FALSE(socket.IsConnected());
    ASSERT_TRUE(camera.waitForClosedConnections(1, 5s)) << "the camera saw the close";
    camera.release();
    HTTPSocket other;
    other.setYield(true);
    other.Get(camera.url("/probe"), 5);
    EXPECT_EQ(out.events(), eventsAtDisconnect);
    EXPECT_TRUE(out.downloads.empty());
    // The partly written file is kept, and it holds exactly the bytes reported as progress.
    EXPECT_EQ(static_cast<std::int64_t>(readFile(file).size()), out.progressBytes)
        << "closed as far as written";
}

// With Yield true the wait runs the application's events: another socket's page arrives.
TEST_F(HttpSocketTest, YieldLetsOtherSocketsDeliverDuringTheWait) {
    for (const bool yield : {true, false}) {
        // Both replies are set again in each iteration; "/slow" delays its headers by 300 ms so
        // the wait lasts long enough for the other socket's page to arrive.
        FakeReply slow = page("");
        slow.delayBeforeHeaders = 300ms;
        camera.setReply("/slow", slow);
        camera.setReply("/page", page("listing"));
        HTTPSocket pageSocket;
        Delivered out;
        record(pageSocket, out);
        pageSocket.Get(camera.url("/page"));
        HTTPSocket waiting;
        waiting.setYield(yield);
        const auto headers = waiting.GetHeaders(camera.url("/slow"), 5);
        EXPECT_TRUE(headers) << "yield " << yield;
        // With yield, the page is delivered during the wait; without it, nothing arrives until
        // `waiter` runs events afterwards.
        EXPECT_EQ(out.pages.size(), yield ? 1u : 0u) << "yield " << yield;
        ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); })) << "yield " << yield;
    }
}

// A handler that runs inside a yielding wait starts a new request on the waiting socket: the
// wait ends, and the socket belongs to the new request.
TEST_F(HttpSocketTest, NewRequestInsideYieldingWaitEndsTheWait) {
    // "/held" never answers, so only the new request from inside the handler can end the 20-second
    // wait early.
    FakeReply held = page("");
    held.holdOpen = true;
    camera.setReply("/held", held);
    camera.setReply("/page", page("p"));
    camera.setReply("/after", page("after"));
    HTTPSocket waiting;
    waiting.setYield(true);
    HTTPSocket pageSocket;
    pageSocket.PageReceived.bind([&](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) { waiting.Get(camera.url("/after")); });
    Delivered out;
    waiting.PageReceived.bind([&](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                  const std::string& content) {
        out.pages.push_back({"", 0, {}, content});
    });
    pageSocket.Get(camera.url("/page"));
    const auto started = Clock::now();
    waiting.GetHeaders(camera.url("/held"), 20);
    EXPECT_LT(Clock::now() - started, 10s);
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    // The page from the request started inside the wait arrives on the waiting socket's own
    // PageReceived.
    EXPECT_EQ(out.pages[0].content, "after");
}

TEST_F(HttpSocketTest, UnreachableAsynchronousGetRaisesErrorOnly) {
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    socket.Get(unreachableUrl());
    socket.Connect();
    // The error must not be raised from inside Get or Connect, only later from the event loop.
    EXPECT_TRUE(out.errors.empty()) << "reported from the event loop, not inside Get";
    ASSERT_TRUE(waiter.waitFor([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors, std::vector<int>{HTTPSocket::kLostConnection});
    // A connection that never opened raises no Connected, only a single kLostConnection error.
    EXPECT_EQ(out.connected, 0);
    EXPECT_TRUE(out.pages.empty());
}

// The window applies the camera socket description, names spelled in any letter case.
TEST_F(HttpSocketTest, CameraSocketDescriptionReachesTheSocket) {
    // Names are written in lower case ("address", "yield") yet must reach Address and Yield; Index
    // holds the lowest 32-bit value, and the test checks only the other properties.
    DescriptionWriter description;
    description.string("address", "http://127.0.0.1")
        .string("httpProxyAddress", "")
        .integer("httpProxyPort", 0)
        .integer("Port", 8080)
        .boolean("yield", false)
        .integer("Index", -2147483648);
    HTTPSocket socket;
    // Starting from true shows that the description's false was applied.
    socket.setYield(true);
    SetProperties(socket, description.bytes());
    EXPECT_EQ(socket.Address(), "http://127.0.0.1");
    EXPECT_EQ(socket.Port(), 8080);
    EXPECT_EQ(socket.HTTPProxyAddress(), "");
    EXPECT_EQ(socket.HTTPProxyPort(), 0);
    EXPECT_FALSE(socket.Yield());

    // Every request takes its host from its URL; the description's address text is no host.
    camera.setReply("/x", page("x"));
    EXPECT_EQ(socket.Get(camera.url("/x"), 5), "x");
    // A Get takes its host from the URL and overwrites the address given by the description.
    EXPECT_EQ(socket.Address(), camera.address());
}
} // namespace

namespace {
// A handler may end its own socket (a window closing from a socket's event): the socket must
// not touch itself afterwards.
TEST_F(HttpSocketTest, SocketDestroyedInsideItsOwnEvent) {
    camera.setReply("/page", page(std::string(300000, 'p')));
    struct Case {
        const char* name;
        // Each case binds one event whose handler deletes the socket; every lambda ignores its
        // first parameter, and the loop passes nullptr.
        std::function<void(Event<void(HTTPSocket&)>*, HTTPSocket&, std::function<void()>)> bind;
        // toFile is set only for DownloadComplete, which comes only from a download to a file;
        // unreachable is set only for Error, which needs a failing connection.
        bool toFile;
        bool unreachable;
    };
    const Case cases[] = {
        {"Connected",
         [](auto*, HTTPSocket& s, std::function<void()> end) {
             s.Connected.bind([end](HTTPSocket&) { end(); });
         },
         false, false},
        {"ReceiveProgress",
         [](auto*, HTTPSocket& s, std::function<void()> end) {
             s.ReceiveProgress.bind(
                 [end](HTTPSocket&, std::int64_t, std::int64_t, const std::string&) { end(); });
         },
         false, false},
        {"PageReceived",
         [](auto*, HTTPSocket& s, std::function<void()> end) {
             s.PageReceived.bind([end](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                       const std::string&) { end(); });
         },
         false, false},
        {"DownloadComplete",
         [](auto*, HTTPSocket& s, std::function<void()> end) {
             s.DownloadComplete.bind([end](HTTPSocket&, const std::string&, int,
                                           const InternetHeaders&, const std::string&) { end(); });
         },
         true, false},
        {"Error",
         [](auto*, HTTPSocket& s, std::function<void()> end) {
             s.Error.bind([end](HTTPSocket&, int) { end(); });
         },
         false, true},
    };
    for (const Case& c : cases) {
        auto* socket = new HTTPSocket;
        bool ended = false;
        // `end` captures `socket` by reference, so it nulls the loop's own pointer as it deletes
        // the socket.
        c.bind(nullptr, *socket, [&] {
            delete socket;
            socket = nullptr;
            ended = true;
        });
        const std::string url = c.unreachable ? unreachableUrl() : camera.url("/page");
        if (c.toFile) {
            socket->Get(url, path("destroyed"));
        } else {
            socket->Get(url);
        }
        ASSERT_TRUE(waiter.waitFor([&] { return ended; })) << c.name;
        HTTPSocket other;
        other.setYield(true);
        // If the deleted socket still had queued work, it would run during this yielding wait.
        other.Get(camera.url("/probe"), 5); // lets anything left over run
        EXPECT_EQ(socket, nullptr) << c.name;
    }
}

TEST_F(HttpSocketTest, SocketDestroyedDuringItsOwnYieldingWait) {
    FakeReply held = page("");
    held.holdOpen = true;
    camera.setReply("/held", held);
    camera.setReply("/page", page("p"));
    auto* waiting = new HTTPSocket;
    waiting->setYield(true);
    HTTPSocket pageSocket;
    // The page handler deletes `waiting` while waiting's own GetHeaders is inside its yielding
    // wait.
    pageSocket.PageReceived.bind([&](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) { delete waiting; });
    pageSocket.Get(camera.url("/page"));
    // "/held" never answers, so GetHeaders can only return after the deletion, and it must return
    // no headers.
    EXPECT_FALSE(waiting->GetHeaders(camera.url("/held"), 20));
}
} // namespace

namespace {
TEST_F(HttpSocketTest, SynchronousCallsRaiseNoEvent) {
    camera.setReply("/page", page("body"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    // Both yield settings, for a success, a HEAD and a failing host; every call here is
    // synchronous, so `out` must stay empty.
    for (const bool yield : {false, true}) {
        socket.setYield(yield);
        EXPECT_EQ(socket.Get(camera.url("/page"), 5), "body") << "yield " << yield;
        EXPECT_TRUE(socket.GetHeaders(camera.url("/page"), 5)) << "yield " << yield;
        EXPECT_EQ(socket.Get(unreachableUrl(), 5), "") << "yield " << yield;
    }
    HTTPSocket other;
    other.setYield(true);
    other.Get(camera.url("/page"), 5);
    EXPECT_EQ(out.events(), 0);
}

TEST_F(HttpSocketTest, GetWithNoFileKeepsThePageInMemory) {
    camera.setReply("/page", page("in memory"));
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    // An empty file name makes this an in-memory Get that delivers PageReceived, not a download.
    socket.Get(camera.url("/page"), std::string());
    ASSERT_TRUE(waiter.waitFor([&] { return !out.pages.empty(); }));
    EXPECT_EQ(out.pages[0].content, "in memory");
    EXPECT_TRUE(out.downloads.empty());
}
} // namespace

namespace {
// Connect with no request running opens a bare connection to Address() and Port(): it sends
// nothing and delivers nothing but Connected.
TEST_F(HttpSocketTest, ConnectWithoutRequestOpensABareConnection) {
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    // With no URL to take a host from, the address and port come from these setters.
    socket.setAddress(camera.address());
    socket.setPort(8080);
    socket.Connect();
    ASSERT_TRUE(waiter.waitFor([&] { return out.connected == 1; }));
    EXPECT_TRUE(socket.IsConnected());
    socket.Disconnect();
    EXPECT_FALSE(socket.IsConnected());
    ASSERT_TRUE(camera.waitForClosedConnections(1, std::chrono::seconds(5)));
    EXPECT_TRUE(camera.requests().empty());
    // Exactly one event, Connected, and no request bytes reached the camera.
    EXPECT_EQ(out.events(), 1);
}

// A window holds its sockets from its start, and most read nothing for a while: each once
// zeroed a read buffer of 256 KiB as it was made, which cost the start-up time and memory.
TEST_F(HttpSocketTest, ASocketTakesItsReadBufferWhenItFirstReads) {
    // A 256 KiB buffer for each of 48 sockets would come to 12 MiB, well over the 4 MiB limit
    // below.
    constexpr int kSockets = 48;
    const std::int64_t before = residentBytes();
    std::vector<std::unique_ptr<HTTPSocket>> sockets;
    for (int i = 0; i < kSockets; ++i) {
        sockets.push_back(std::make_unique<HTTPSocket>());
    }
    EXPECT_LT(residentBytes() - before, std::int64_t{4} << 20)
        << kSockets << " sockets that read nothing";
    camera.setReply("/x", page("hello"));
    // The last socket still reads normally once it first needs a buffer.
    EXPECT_EQ(sockets.back()->Get(camera.url("/x"), 5), "hello");
}
} // namespace
