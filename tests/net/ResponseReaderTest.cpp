/*
 * Checks that ResponseReader reads an HTTP answer's status line, header block and body the same
 * way however the bytes are split across push calls. Each ReaderCase is fed through feed in
 * several ways: whole, at fixed strides and at seeded random cut points. feed joins what each push
 * returns into the body, calls close if the case asks for it, and reads the final state. The
 * reader's state, status, body mode, expected length, header pairs and body count are then
 * compared with the case. Further tests pin down the order in which doubled line ends are searched
 * for, the header block limit under byte-at-a-time input, and the Content-Length parser.
 */
#include "platform/net/ResponseReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Headers = std::vector<std::pair<std::string, std::string>>;
using State = ResponseReader::State;

// One expected outcome per answer. The defaults describe a non-HEAD answer that the peer closes
// after its last byte and that ends Complete with status 0, no headers, an empty body, body mode
// UntilClose and expected length 0. head makes the reader treat the answer as a reply to HEAD, and
// closeAtEnd decides whether close follows the last push.
struct ReaderCase {
    const char* name;
    std::string bytes;
    bool head = false;
    bool closeAtEnd = true;
    State state = State::Complete;
    int status = 0;
    Headers headers = {};
    std::string body = {};
    // UntilClose is the default because every case without a usable Content-Length reads to close:
    // no header, "0", "abc" and "-5" all do.
    BodyMode mode = BodyMode::UntilClose;
    // Stays 0 unless a stated length was seen. The HEAD cases record 4 even though their mode is
    // None.
    std::int64_t expectedLength = 0;
};

// One header line carrying 70 * 1024 bytes of 'a'. Its case expects Failed without any close, so
// the reader must give up once the block passes kMaxHeaderBlock instead of waiting for more bytes.
const std::string kBigHeader = "HTTP/1.0 200 OK\r\nX: " + std::string(70 * 1024, 'a') + "\r\n\r\n";

std::vector<ReaderCase> cases() {
    using namespace std::string_literals;
    // The NUL case uses the s suffix so the embedded NUL bytes stay in the std::string; building
    // from a plain const char* would stop at the first NUL. Header pairs are expected in arrival
    // order with their spelling kept. A value loses its leading blanks but keeps trailing ones, so
    // "A:  v " gives "v ".
    return {
        {.name = "length completes without close",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello",
         .closeAtEnd = false,
         .status = 200,
         .headers = {{"Content-Length", "5"}},
         .body = "Hello",
         .mode = BodyMode::ByLength,
         .expectedLength = 5},
        {.name = "bytes past the length dropped",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHelloEXTRA",
         .status = 200,
         .headers = {{"Content-Length", "5"}},
         .body = "Hello",
         .mode = BodyMode::ByLength,
         .expectedLength = 5},
        // A close before the length once completed the answer: a dropped connection passed a
        // partial page off as whole.
        {.name = "body shorter than its length",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nshort",
         .state = State::CutShort,
         .status = 200,
         .headers = {{"Content-Length", "50"}},
         .body = "short",
         .mode = BodyMode::ByLength,
         .expectedLength = 50},
        {.name = "close right after a header block that promised a body",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n",
         .state = State::CutShort,
         .status = 200,
         .headers = {{"Content-Length", "5"}},
         .body = "",
         .mode = BodyMode::ByLength,
         .expectedLength = 5},
        {.name = "close one byte short",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHell",
         .state = State::CutShort,
         .status = 200,
         .headers = {{"Content-Length", "5"}},
         .body = "Hell",
         .mode = BodyMode::ByLength,
         .expectedLength = 5},
        {.name = "close after exactly the length",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello",
         .status = 200,
         .headers = {{"Content-Length", "5"}},
         .body = "Hello",
         .mode = BodyMode::ByLength,
         .expectedLength = 5},
        {.name = "open body waits for close",
         .bytes = "HTTP/1.0 200 OK\r\n\r\nabc",
         .closeAtEnd = false,
         .state = State::Body,
         .status = 200,
         .body = "abc"},
        {.name = "no length ends with close",
         .bytes = "HTTP/1.0 200 OK\r\nServer: cam\r\n\r\nabc\r\n\r\ndef",
         .status = 200,
         .headers = {{"Server", "cam"}},
         .body = "abc\r\n\r\ndef"},
        {.name = "zero length runs to close",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\nxy",
         .status = 200,
         .headers = {{"Content-Length", "0"}},
         .body = "xy"},
        {.name = "404 status",
         .bytes = "HTTP/1.0 404 Not Found\r\n\r\nnot found on this server",
         .status = 404,
         .body = "not found on this server"},
        {.name = "header name in lower case",
         .bytes = "HTTP/1.0 200 OK\r\ncontent-length: 2\r\n\r\nokNO",
         .closeAtEnd = false,
         .status = 200,
         .headers = {{"content-length", "2"}},
         .body = "ok",
         .mode = BodyMode::ByLength,
         .expectedLength = 2},
        {.name = "repeats kept in order",
         .bytes = "HTTP/1.0 200 OK\r\nA: 1\r\nB: 2\r\na: 3\r\n\r\n",
         .status = 200,
         .headers = {{"A", "1"}, {"B", "2"}, {"a", "3"}},
         .body = ""},
        {.name = "continuation line joined by one blank",
         .bytes = "HTTP/1.0 200 OK\r\nX-Long: one\r\n two\r\n\tthree\r\n\r\n",
         .status = 200,
         .headers = {{"X-Long", "one two three"}},
         .body = ""},
        {.name = "header without colon skipped",
         .bytes = "HTTP/1.0 200 OK\r\nnonsense line\r\nA:  v \r\n\r\n",
         .status = 200,
         .headers = {{"A", "v "}},
         .body = ""},
        {.name = "colon in value kept",
         .bytes = "HTTP/1.0 200 OK\r\nDate: Sun, 14 Nov 2010 17:17:13 GMT\r\n\r\n",
         .status = 200,
         .headers = {{"Date", "Sun, 14 Nov 2010 17:17:13 GMT"}},
         .body = ""},
        {.name = "LF line ends",
         .bytes = "HTTP/1.0 200 OK\nContent-Length: 3\n\nabc",
         .closeAtEnd = false,
         .status = 200,
         .headers = {{"Content-Length", "3"}},
         .body = "abc",
         .mode = BodyMode::ByLength,
         .expectedLength = 3},
        {.name = "CR line ends",
         .bytes = "HTTP/1.0 301 Moved\rLocation: /x\r\rbody",
         .status = 301,
         .headers = {{"Location", "/x"}},
         .body = "body"},
        {.name = "garbage status line",
         .bytes = "garbage\r\n\r\nbody",
         .status = 0,
         .body = "body"},
        {.name = "status with trailing letters",
         .bytes = "HTTP/1.0 404x Nope\r\n\r\n",
         .status = 404,
         .body = ""},
        {.name = "double blank gives empty second field",
         .bytes = "HTTP/1.0  200 OK\r\n\r\n",
         .status = 0,
         .body = ""},
        {.name = "huge status saturates",
         .bytes = "HTTP/1.0 99999999999999999999\r\n\r\n",
         .status = 2147483647,
         .body = ""},
        {.name = "non-numeric length",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\nxyz",
         .status = 200,
         .headers = {{"Content-Length", "abc"}},
         .body = "xyz"},
        {.name = "negative length",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\nxyz",
         .status = 200,
         .headers = {{"Content-Length", "-5"}},
         .body = "xyz"},
        {.name = "huge length saturates and the close cuts it short",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nxyz",
         .state = State::CutShort,
         .status = 200,
         .headers = {{"Content-Length", "99999999999999999999999"}},
         .body = "xyz",
         .mode = BodyMode::ByLength,
         .expectedLength = INT64_MAX},
        {.name = "NUL and non-UTF-8 bytes kept",
         .bytes = "HTTP/1.0 200 OK\r\nX\0: \xff\xfe\r\n\r\n\0\x80\xff"s,
         .status = 200,
         .headers = {{"X\0"s, "\xff\xfe"}},
         .body = "\0\x80\xff"s},
        {.name = "HEAD body neither stored nor counted",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody",
         .head = true,
         .closeAtEnd = false,
         .state = State::Body,
         .status = 200,
         .headers = {{"Content-Length", "4"}},
         .body = "",
         .mode = BodyMode::None,
         .expectedLength = 4},
        {.name = "HEAD completes at close",
         .bytes = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n",
         .head = true,
         .status = 200,
         .headers = {{"Content-Length", "4"}},
         .body = "",
         .mode = BodyMode::None,
         .expectedLength = 4},
        {.name = "close before the header block ends",
         .bytes = "HTTP/1.0 200 OK\r\nA: 1\r\n",
         .state = State::Failed,
         .status = 0,
         .body = "",
         .mode = BodyMode::Undecided},
        {.name = "nothing at all",
         .bytes = "",
         .state = State::Failed,
         .status = 0,
         .body = "",
         .mode = BodyMode::Undecided},
        {.name = "header block over the limit",
         .bytes = kBigHeader,
         .closeAtEnd = false,
         .state = State::Failed,
         .status = 0,
         .body = "",
         .mode = BodyMode::Undecided},
    };
}

// What feed gathers: the reader's state after the last push and optional close, and the body
// joined from every push result.
struct Outcome {
    State state;
    std::string body = {};
};

// cuts must be ascending offsets strictly inside bytes. Each piece runs from the previous cut to
// the next, and a last push takes the rest. For a size of 10 and cuts {3, 7} the pieces are [0,3),
// [3,7) and [7,10). An empty list means a single push of everything.
Outcome feed(ResponseReader& reader, const std::string& bytes, const std::vector<std::size_t>& cuts,
             bool closeAtEnd) {
    Outcome out;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        // Only what push returns counts as body, so header bytes and bytes past a stated length
        // must come back empty here.
        out.body += reader.push(std::string_view(bytes).substr(at, cut - at));
        at = cut;
    }
    // Runs even when bytes is empty, as in "nothing at all", so the reader always sees at least
    // one push.
    out.body += reader.push(std::string_view(bytes).substr(at));
    if (closeAtEnd) {
        reader.close();
    }
    out.state = reader.state();
    return out;
}

// Returns the empty list (one push), then one list per stride of 1, 2, 3, 7 and 64 with a cut at
// every multiple below size, then 20 random lists. For a size of 5, stride 2 gives {2, 4}, which
// is pieces of 2, 2 and 1. Any stride at or above size gives an empty list again.
std::vector<std::vector<std::size_t>> splits(std::size_t size) {
    std::vector<std::vector<std::size_t>> all{{}};
    for (std::size_t step : {1u, 2u, 3u, 7u, 64u}) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = step; at < size; at += step) {
            cuts.push_back(at);
        }
        all.push_back(cuts);
    }
    // The fixed seed makes the random splits identical on every run, so a failing split can be
    // reproduced.
    std::mt19937 random(7);
    // Skipped for size 0 or 1, since random() % size would divide by zero for 0 and there is no
    // inner offset for 1. Starts fall in [1, size] and steps in [1, 9], so cuts stay strictly
    // increasing, and a start equal to size gives an empty list.
    for (int round = 0; round < 20 && size > 1; ++round) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = 1 + random() % size; at < size; at += 1 + random() % 9) {
            cuts.push_back(at);
        }
        all.push_back(cuts);
    }
    return all;
}

TEST(ResponseReader, ReadsAnswersInAnyPieceSizes) {
    for (const ReaderCase& c : cases()) {
        for (const auto& cuts : splits(c.bytes.size())) {
            // Names the case and the piece count, so a failure shows which split broke it.
            const std::string where =
                std::string(c.name) + " in " + std::to_string(cuts.size() + 1) + " pieces";
            ResponseReader reader(c.head);
            const Outcome out = feed(reader, c.bytes, cuts, c.closeAtEnd);
            EXPECT_EQ(out.state, c.state) << where;
            EXPECT_EQ(reader.status(), c.status) << where;
            EXPECT_EQ(out.body, c.body) << where;
            EXPECT_EQ(reader.bodyMode(), c.mode) << where;
            EXPECT_EQ(reader.expectedLength(), c.expectedLength) << where;
            EXPECT_EQ(reader.headers().pairs(), c.headers) << where;
            // For non-HEAD cases the count must equal the returned body length, so dropped bytes
            // past a stated length are neither returned nor counted.
            if (!c.head) {
                EXPECT_EQ(reader.bodyCount(), static_cast<std::int64_t>(c.body.size())) << where;
            }
        }
    }
}

// The line end is whatever the bytes so far show; the doubled form of that line end is looked
// for first, then LF LF, CR LF CR LF, CR CR.
TEST(ResponseReader, DoubledLineEndSearchOrder) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string firstHeaderName;
        std::string body;
    } const cases[] = {
        {"CR LF seen: CR LF CR LF wins over an earlier LF LF", "HTTP/1.0 200\n\nA: 1\r\n\r\nb",
         "HTTP/1.0 200\n\nA", "b"},
        {"LF only: LF LF", "HTTP/1.0 200\nA: 1\n\nb\r\r", "A", "b\r\r"},
        {"CR only: CR CR", "HTTP/1.0 200\rA: 1\r\rb", "A", "b"},
    };
    // In the first case the earlier LF LF does not end the block. Everything before the colon
    // becomes the last header's name, and the body is just "b". In the second case the CR CR after
    // the body stays body, because LF LF was found first.
    for (const Case& c : cases) {
        ResponseReader reader;
        std::string body(reader.push(c.bytes));
        // No Content-Length is present, so only this close can complete the answer.
        reader.close();
        ASSERT_EQ(reader.state(), State::Complete) << c.name;
        // Guards back(), which is undefined on an empty list.
        ASSERT_FALSE(reader.headers().isEmpty()) << c.name;
        EXPECT_EQ(reader.headers().pairs().back().first, c.firstHeaderName) << c.name;
        EXPECT_EQ(body, c.body) << c.name;
        EXPECT_EQ(reader.status(), 200) << c.name;
    }
}

// A hostile peer that dribbles its header block one byte at a time must not cost a rescan of
// the whole block per byte.
TEST(ResponseReader, ByteAtATimeHeaderBlockUpToTheLimit) {
    // Each line is 65 bytes, and every byte is pushed alone until the state leaves Header. The
    // bound lets the reader run past kMaxHeaderBlock by less than two lines before failing, and it
    // also ends the loop if the reader never fails.
    ResponseReader reader;
    const std::string line = "X: " + std::string(60, 'v') + "\r\n";
    std::size_t fed = 0;
    while (reader.state() == State::Header) {
        for (char c : line) {
            reader.push(std::string_view(&c, 1));
        }
        fed += line.size();
        ASSERT_LT(fed, ResponseReader::kMaxHeaderBlock + 2 * line.size());
    }
    EXPECT_EQ(reader.state(), State::Failed);
}

// lengthValue reads an optional '+' and the leading digits, stops at the first other character and
// saturates. "12 bytes" gives 12, and one past INT64_MAX gives INT64_MAX. statesLength is false
// for "-7", which is why the negative-length case above reads until close.
TEST(ResponseReader, LengthValue) {
    struct Case {
        const char* name;
        const char* text;
        std::int64_t expected;
        bool stated; // a size at all: "0" is one, an empty or negative value none
    } const cases[] = {
        {"plain", "1234", 1234, true},
        {"trailing text", "12 bytes", 12, true},
        {"zero", "0", 0, true},
        {"empty", "", 0, false},
        {"letters", "x12", 0, false},
        {"negative", "-7", 0, false},
        {"plus", "+7", 7, true},
        {"plus alone", "+", 0, false},
        {"overflow", "9223372036854775808", INT64_MAX, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResponseReader::lengthValue(c.text), c.expected) << c.name;
        EXPECT_EQ(ResponseReader::statesLength(c.text), c.stated) << c.name;
    }
}
} // namespace
