#include "platform/net/ResponseReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Headers = std::vector<std::pair<std::string, std::string>>;
using State = ResponseReader::State;

struct ReaderCase {
    const char* name;
    std::string bytes;
    bool head = false;
    bool closeAtEnd = true;
    State state = State::Complete;
    int status = 0;
    Headers headers;
    std::string body;
    BodyMode mode = BodyMode::UntilClose;
    std::int64_t expectedLength = 0;
};

const std::string kBigHeader = "HTTP/1.0 200 OK\r\nX: " + std::string(70 * 1024, 'a') + "\r\n\r\n";

std::vector<ReaderCase> cases() {
    using namespace std::string_literals;
    return {
        {"length completes without close",
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello",
         false,
         false,
         State::Complete,
         200,
         {{"Content-Length", "5"}},
         "Hello",
         BodyMode::ByLength,
         5},
        {"bytes past the length dropped",
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHelloEXTRA",
         false,
         true,
         State::Complete,
         200,
         {{"Content-Length", "5"}},
         "Hello",
         BodyMode::ByLength,
         5},
        // A close before the length once completed the answer: a dropped connection passed a
        // partial page off as whole.
        {"body shorter than its length",
         "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nshort",
         false,
         true,
         State::CutShort,
         200,
         {{"Content-Length", "50"}},
         "short",
         BodyMode::ByLength,
         50},
        {"close right after a header block that promised a body",
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n",
         false,
         true,
         State::CutShort,
         200,
         {{"Content-Length", "5"}},
         "",
         BodyMode::ByLength,
         5},
        {"close one byte short",
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHell",
         false,
         true,
         State::CutShort,
         200,
         {{"Content-Length", "5"}},
         "Hell",
         BodyMode::ByLength,
         5},
        {"close after exactly the length",
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello",
         false,
         true,
         State::Complete,
         200,
         {{"Content-Length", "5"}},
         "Hello",
         BodyMode::ByLength,
         5},
        {"open body waits for close",
         "HTTP/1.0 200 OK\r\n\r\nabc",
         false,
         false,
         State::Body,
         200,
         {},
         "abc"},
        {"no length ends with close",
         "HTTP/1.0 200 OK\r\nServer: cam\r\n\r\nabc\r\n\r\ndef",
         false,
         true,
         State::Complete,
         200,
         {{"Server", "cam"}},
         "abc\r\n\r\ndef"},
        {"zero length runs to close",
         "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\nxy",
         false,
         true,
         State::Complete,
         200,
         {{"Content-Length", "0"}},
         "xy"},
        {"404 status",
         "HTTP/1.0 404 Not Found\r\n\r\nnot found on this server",
         false,
         true,
         State::Complete,
         404,
         {},
         "not found on this server"},
        {"header name in lower case",
         "HTTP/1.0 200 OK\r\ncontent-length: 2\r\n\r\nokNO",
         false,
         false,
         State::Complete,
         200,
         {{"content-length", "2"}},
         "ok",
         BodyMode::ByLength,
         2},
        {"repeats kept in order",
         "HTTP/1.0 200 OK\r\nA: 1\r\nB: 2\r\na: 3\r\n\r\n",
         false,
         true,
         State::Complete,
         200,
         {{"A", "1"}, {"B", "2"}, {"a", "3"}},
         ""},
        {"continuation line joined by one blank",
         "HTTP/1.0 200 OK\r\nX-Long: one\r\n two\r\n\tthree\r\n\r\n",
         false,
         true,
         State::Complete,
         200,
         {{"X-Long", "one two three"}},
         ""},
        {"header without colon skipped",
         "HTTP/1.0 200 OK\r\nnonsense line\r\nA:  v \r\n\r\n",
         false,
         true,
         State::Complete,
         200,
         {{"A", "v "}},
         ""},
        {"colon in value kept",
         "HTTP/1.0 200 OK\r\nDate: Sun, 14 Nov 2010 17:17:13 GMT\r\n\r\n",
         false,
         true,
         State::Complete,
         200,
         {{"Date", "Sun, 14 Nov 2010 17:17:13 GMT"}},
         ""},
        {"LF line ends",
         "HTTP/1.0 200 OK\nContent-Length: 3\n\nabc",
         false,
         false,
         State::Complete,
         200,
         {{"Content-Length", "3"}},
         "abc",
         BodyMode::ByLength,
         3},
        {"CR line ends",
         "HTTP/1.0 301 Moved\rLocation: /x\r\rbody",
         false,
         true,
         State::Complete,
         301,
         {{"Location", "/x"}},
         "body"},
        {"garbage status line", "garbage\r\n\r\nbody", false, true, State::Complete, 0, {}, "body"},
        {"status with trailing letters",
         "HTTP/1.0 404x Nope\r\n\r\n",
         false,
         true,
         State::Complete,
         404,
         {},
         ""},
        {"double blank gives empty second field",
         "HTTP/1.0  200 OK\r\n\r\n",
         false,
         true,
         State::Complete,
         0,
         {},
         ""},
        {"huge status saturates",
         "HTTP/1.0 99999999999999999999\r\n\r\n",
         false,
         true,
         State::Complete,
         2147483647,
         {},
         ""},
        {"non-numeric length",
         "HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\nxyz",
         false,
         true,
         State::Complete,
         200,
         {{"Content-Length", "abc"}},
         "xyz"},
        {"negative length",
         "HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\nxyz",
         false,
         true,
         State::Complete,
         200,
         {{"Content-Length", "-5"}},
         "xyz"},
        {"huge length saturates and the close cuts it short",
         "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nxyz",
         false,
         true,
         State::CutShort,
         200,
         {{"Content-Length", "99999999999999999999999"}},
         "xyz",
         BodyMode::ByLength,
         INT64_MAX},
        {"NUL and non-UTF-8 bytes kept",
         "HTTP/1.0 200 OK\r\nX\0: \xff\xfe\r\n\r\n\0\x80\xff"s,
         false,
         true,
         State::Complete,
         200,
         {{"X\0"s, "\xff\xfe"}},
         "\0\x80\xff"s},
        {"HEAD body neither stored nor counted",
         "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody",
         true,
         false,
         State::Body,
         200,
         {{"Content-Length", "4"}},
         "",
         BodyMode::None,
         4},
        {"HEAD completes at close",
         "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n",
         true,
         true,
         State::Complete,
         200,
         {{"Content-Length", "4"}},
         "",
         BodyMode::None,
         4},
        {"close before the header block ends",
         "HTTP/1.0 200 OK\r\nA: 1\r\n",
         false,
         true,
         State::Failed,
         0,
         {},
         "",
         BodyMode::Undecided},
        {"nothing at all", "", false, true, State::Failed, 0, {}, "", BodyMode::Undecided},
        {"header block over the limit",
         kBigHeader,
         false,
         false,
         State::Failed,
         0,
         {},
         "",
         BodyMode::Undecided},
    };
}

struct Outcome {
    State state;
    std::string body;
};

Outcome feed(ResponseReader& reader, const std::string& bytes, const std::vector<std::size_t>& cuts,
             bool closeAtEnd) {
    Outcome out;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        out.body += reader.push(std::string_view(bytes).substr(at, cut - at));
        at = cut;
    }
    out.body += reader.push(std::string_view(bytes).substr(at));
    if (closeAtEnd) {
        reader.close();
    }
    out.state = reader.state();
    return out;
}

std::vector<std::vector<std::size_t>> splits(std::size_t size) {
    std::vector<std::vector<std::size_t>> all{{}};
    for (std::size_t step : {1u, 2u, 3u, 7u, 64u}) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = step; at < size; at += step) {
            cuts.push_back(at);
        }
        all.push_back(cuts);
    }
    std::mt19937 random(7);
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
    for (const Case& c : cases) {
        ResponseReader reader;
        std::string body(reader.push(c.bytes));
        reader.close();
        ASSERT_EQ(reader.state(), State::Complete) << c.name;
        ASSERT_FALSE(reader.headers().isEmpty()) << c.name;
        EXPECT_EQ(reader.headers().pairs().back().first, c.firstHeaderName) << c.name;
        EXPECT_EQ(body, c.body) << c.name;
        EXPECT_EQ(reader.status(), 200) << c.name;
    }
}

// A hostile peer that dribbles its header block one byte at a time must not cost a rescan of
// the whole block per byte.
TEST(ResponseReader, ByteAtATimeHeaderBlockUpToTheLimit) {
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

TEST(ResponseReader, LengthValue) {
    struct Case {
        const char* name;
        const char* text;
        std::int64_t expected;
    } const cases[] = {
        {"plain", "1234", 1234},
        {"trailing text", "12 bytes", 12},
        {"empty", "", 0},
        {"letters", "x12", 0},
        {"negative", "-7", 0},
        {"plus", "+7", 7},
        {"overflow", "9223372036854775808", INT64_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResponseReader::lengthValue(c.text), c.expected) << c.name;
    }
}
} // namespace
