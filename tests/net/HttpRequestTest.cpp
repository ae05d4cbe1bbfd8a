/*
 * Table-driven checks of the request helpers, with no network: splitUrl breaks a URL into host,
 * port and path, connectPort chooses the port to connect to, requestBytes builds the request text,
 * and wireText escapes bytes. They also check InternetHeaders lookups. requestBytes is tested
 * through splitUrl's output and through targets built by hand, so escaping of the path and of the
 * host can each be seen alone.
 */
#include "platform/net/HttpRequest.h"
#include "platform/net/InternetHeaders.h"

#include <gtest/gtest.h>

namespace {
// A port of 0 stands for "no port in the URL"; a URL with no path gives "/".
struct UrlCase {
    const char* name;
    const char* url;
    const char* hostAndPort;
    const char* host;
    int port;
    const char* path;
};

// The cases show that a port is read up to its first non-digit, while hostAndPort keeps the text
// as written: "h:8080x" gives 8080. A written port of 0 counts as none. Only the first "://" marks
// a scheme, and an empty URL still gives path "/".
const UrlCase kUrlCases[] = {
    {"DCIM base URL", "http://127.0.0.9:8080/videos/DCIM/", "127.0.0.9:8080", "127.0.0.9", 8080,
     "/videos/DCIM/"},
    {"no path", "http://127.0.0.9:8080", "127.0.0.9:8080", "127.0.0.9", 8080, "/"},
    {"no port", "http://127.0.0.9/a", "127.0.0.9", "127.0.0.9", 0, "/a"},
    {"no scheme", "127.0.0.9:8080/x", "127.0.0.9:8080", "127.0.0.9", 8080, "/x"},
    {"query kept unescaped", "http://h:1/a b?order=N&x=%20", "h:1", "h", 1, "/a b?order=N&x=%20"},
    {"port zero stays unnamed", "http://h:0/", "h:0", "h", 0, "/"},
    {"port with trailing junk", "http://h:8080x/", "h:8080x", "h", 8080, "/"},
    {"second scheme marker kept in path", "http://h/p://q", "h", "h", 0, "/p://q"},
    {"empty", "", "", "", 0, "/"},
};

TEST(HttpRequest, SplitsUrls) {
    for (const UrlCase& c : kUrlCases) {
        const RequestTarget target = splitUrl(c.url);
        EXPECT_EQ(target.hostAndPort, c.hostAndPort) << c.name;
        EXPECT_EQ(target.host, c.host) << c.name;
        EXPECT_EQ(target.port, c.port) << c.name;
        EXPECT_EQ(target.path, c.path) << c.name;
    }
}

// The URL's port wins; without one the socket's port is used, and with neither the port is 80.
TEST(HttpRequest, PortRules) {
    struct Case {
        const char* name;
        int urlPort;
        int socketPort;
        int expected;
    } const cases[] = {
        {"URL names the port", 8080, 80, 8080},
        {"URL without port uses the socket's", 0, 8080, 8080},
        {"socket port 0 means 80", 0, 0, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(connectPort(c.urlPort, c.socketPort), c.expected) << c.name;
    }
}

TEST(HttpRequest, RequestBytesAreExact) {
    const RequestTarget target = splitUrl("http://127.0.0.9:8080/videos/DCIM/");
    // HTTP/1.0, three fixed headers in this order, the Host value from hostAndPort, then the blank
    // line that ends the block.
    EXPECT_EQ(requestBytes("GET", target), "GET /videos/DCIM/ HTTP/1.0\r\n"
                                           "Accept: */*\r\n"
                                           "Accept-Language: en\r\n"
                                           "Host: 127.0.0.9:8080\r\n"
                                           "\r\n");
    // A URL with no path and no port gives "HEAD /" and a bare "Host: h".
    EXPECT_EQ(requestBytes("HEAD", splitUrl("http://h")),
              "HEAD / HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: h\r\n\r\n");
}

// Names taken from a camera page went raw into the request line: a line end in one wrote header
// lines of the camera's choosing.
TEST(HttpRequest, PathBytesTheWireCannotCarryAreEscaped) {
    using namespace std::string_literals;
    // Printable ASCII, "%" included, passes unchanged, so an escape already written stays as it
    // is; blank, control bytes, DEL and bytes above 0x7F become "%" plus two upper-case hex
    // digits.
    struct Case {
        const char* name;
        std::string path;
        std::string onTheWire;
    } const cases[] = {
        {"a camera's names stay byte for byte", "/videos/DCIM/100GOPRO/GOPR0001.JPG",
         "/videos/DCIM/100GOPRO/GOPR0001.JPG"},
        {"printable marks stay", "/AZaz09._-~!$&'()*+,;=:@/?#[]", "/AZaz09._-~!$&'()*+,;=:@/?#[]"},
        {"escapes already written stay", "/a?x=%20", "/a?x=%20"},
        {"CR LF", "/a\r\nX: y", "/a%0D%0AX:%20y"},
        {"blank and tab", "/a b\tc", "/a%20b%09c"},
        {"NUL", "/a\0b"s, "/a%00b"},
        {"other control bytes", "/\x01\x1F", "/%01%1F"},
        {"DEL and bytes above 0x7F", "/\x7F\xC3\xA9\xFF", "/%7F%C3%A9%FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wireText(c.path), c.onTheWire) << c.name;
        // A target built by hand, so the path reaches requestBytes exactly as given, with no
        // splitting.
        RequestTarget target;
        target.hostAndPort = "h";
        target.path = c.path;
        EXPECT_EQ(requestBytes("GET", target), "GET " + c.onTheWire +
                                                   " HTTP/1.0\r\nAccept: */*\r\nAccept-Language: "
                                                   "en\r\nHost: h\r\n\r\n")
            << c.name;
    }
}

// The port is read up to its first non-digit, so a URL whose port text went on with a line end
// still connected, and its Host line ended early: the rest became header lines of their own.
TEST(HttpRequest, HostBytesTheWireCannotCarryAreEscaped) {
    using namespace std::string_literals;
    // The same escaping applies to hostAndPort, so a line end after the port stays inside the Host
    // line.
    struct Case {
        const char* name;
        std::string url;
        std::string hostLine;
    } const cases[] = {
        {"the camera's address stays byte for byte", "http://127.0.0.9:8080/", "127.0.0.9:8080"},
        {"CR LF after the port", "http://127.0.0.9:8080\r\nX-Injected: 1/",
         "127.0.0.9:8080%0D%0AX-Injected:%201"},
        {"blank and tab", "http://h:80 \tx/", "h:80%20%09x"},
        {"NUL", "http://h:80\0x/"s, "h:80%00x"},
        {"DEL and bytes above 0x7F", "http://h\x7F\xC3\xA9/", "h%7F%C3%A9"},
    };
    for (const Case& c : cases) {
        // splitUrl reads 8080 from the port text, but hostAndPort keeps every byte up to the path,
        // so escaping has to happen when the Host line is written.
        const RequestTarget target = splitUrl(c.url);
        EXPECT_EQ(wireText(target.hostAndPort), c.hostLine) << c.name;
        EXPECT_EQ(requestBytes("GET", target), "GET / HTTP/1.0\r\nAccept: */*\r\nAccept-Language: "
                                               "en\r\nHost: " +
                                                   c.hostLine + "\r\n\r\n")
            << c.name;
    }
}

TEST(InternetHeaders, ValueIgnoresCaseAndTakesFirst) {
    InternetHeaders headers;
    headers.append("content-length", "12");
    headers.append("Set-Cookie", "a");
    // Repeated names are each kept; Value returns the first match, compared ignoring ASCII case
    // only, and an empty string when there is none.
    headers.append("SET-COOKIE", "b");
    headers.append("X-\xC3\xA9", "bytes above 127 compare as themselves");
    struct Case {
        const char* name;
        const char* asked;
        const char* expected;
    } const cases[] = {
        {"lower case stored", "Content-Length", "12"}, {"capitals asked", "CONTENT-LENGTH", "12"},
        {"repeat gives first", "set-cookie", "a"},     {"absent", "Last-Modified", ""},
        {"non-ASCII not folded", "x-\xC3\x89", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headers.Value(c.asked), c.expected) << c.name;
    }
    ASSERT_EQ(headers.size(), 4u);
    // size counts every appended pair, and pairs() keeps them in the order appended.
    EXPECT_EQ(headers.pairs()[2].second, "b") << "repeats kept in order";
}
} // namespace
