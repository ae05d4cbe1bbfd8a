/*
 * Asks a CameraServer for answers without any socket, by handing it request text and checking the
 * parts of the answer it gives back. The fixture builds two media folders with a 194560-byte
 * photo, a 10-byte dated video and a thumbnail. The cases cover the folder and listing pages, file
 * and byte-range answers, refusals and the camera description; two further tests check the anchor
 * lines of a listing page and the date and size formats the pages use.
 */
#include "CameraPages.h"
#include "CameraServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

// Builds an HTTP/1.0 request closed by a blank line; `extra` must be whole header lines, each
// ending in CRLF.
std::string request(const std::string& method, const std::string& path,
                    const std::string& extra = "") {
    return method + " " + path +
           " HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: " + "127.0.0.1:8080\r\n" +
           extra + "\r\n";
}

class CameraSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        dcim = fs::path(folder.path().toStdString()) / "DCIM";
        fs::create_directories(dcim / "100GOPRO");
        fs::create_directories(dcim / "101GOPRO");
        // 190 * 1024 bytes, which the listing shows as 190 K, as checked at the end of the anchor
        // test.
        std::ofstream(dcim / "100GOPRO" / "GOPR0001.JPG") << std::string(190 * 1024, 'j');
        std::ofstream(dcim / "100GOPRO" / "GOPR0002.MP4") << "0123456789";
        std::ofstream(dcim / "100GOPRO" / "GOPR0002.THM") << "thm";
        // Only the video is dated; its Last-Modified header is checked in the "file" case.
        const timespec when[2] = {{1289755033, 0}, {1289755033, 0}};
        ::utimensat(AT_FDCWD, (dcim / "100GOPRO" / "GOPR0002.MP4").c_str(), when, 0);
    }

    QTemporaryDir folder;
    fs::path dcim;
};

TEST_F(CameraSimTest, Answers) {
    // answer() works on request text alone, so the server is never made to listen.
    CameraServer server("127.0.0.1", dcim);
    // For a file, the body is empty and offset and length give the byte span of the file to send
    // after the head; a page comes in body with both 0. An empty bodyPart is found at position 0
    // and so always matches. Range examples on the 10-byte video: bytes=2-5 gives offset 2, length
    // 4; bytes=7- and bytes=-3 both give 7-9, offset 7, length 3; bytes=10- starts at the size and
    // is refused with 416.
    struct Case {
        const char* name;
        std::string request;
        std::string statusLine;
        std::vector<std::string> headLines;
        std::string bodyPart;
        std::uint64_t offset;
        std::uint64_t length;
    } const cases[] = {
        {"folder list page",
         request("GET", "/videos/DCIM/"),
         "HTTP/1.0 200 OK",
         {},
         "\t<a class=\"link\" href=\"101GOPRO/\">101GOPRO</a>\n",
         0,
         0},
        {"listing page with index query",
         request("GET", "/videos/DCIM/100GOPRO/?order=N"),
         "HTTP/1.0 200 OK",
         {},
         "\t<a class=\"link\" href=\"GOPR0002.MP4\">GOPR0002.MP4</a>\n",
         0,
         0},
        {"missing folder",
         request("GET", "/videos/DCIM/999GOPRO/"),
         "HTTP/1.0 404 Not Found",
         {},
         "The requested URL /videos/DCIM/999GOPRO/ was not found on this server.",
         0,
         0},
        {"file",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4"),
         "HTTP/1.0 200 OK",
         {"Content-Length: 10", "Last-Modified: Sun, 14 Nov 2010 17:17:13 GMT"},
         "",
         0,
         10},
        {"file by HEAD",
         request("HEAD", "/videos/DCIM/100GOPRO/GOPR0002.MP4"),
         "HTTP/1.0 200 OK",
         {"Content-Length: 10"},
         "",
         0,
         0},
        {"single range",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4", "Range: bytes=2-5\r\n"),
         "HTTP/1.0 206 Partial Content",
         {"Content-Range: bytes 2-5/10", "Content-Length: 4"},
         "",
         2,
         4},
        {"open range",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4", "range: bytes=7-\r\n"),
         "HTTP/1.0 206 Partial Content",
         {"Content-Range: bytes 7-9/10"},
         "",
         7,
         3},
        {"suffix range",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4", "Range: bytes=-3\r\n"),
         "HTTP/1.0 206 Partial Content",
         {"Content-Range: bytes 7-9/10"},
         "",
         7,
         3},
        {"range past the end",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4", "Range: bytes=10-\r\n"),
         "HTTP/1.0 416 Requested Range Not Satisfiable",
         {"Content-Range: bytes */10"},
         "",
         0,
         0},
        {"several ranges answered whole",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0002.MP4", "Range: bytes=0-1,4-5\r\n"),
         "HTTP/1.0 200 OK",
         {"Content-Length: 10"},
         "",
         0,
         10},
        {"missing file",
         request("GET", "/videos/DCIM/100GOPRO/GOPR0009.LRV"),
         "HTTP/1.0 404 Not Found",
         {},
         "was not found on this server.",
         0,
         0},
        {"folder escape refused",
         request("GET", "/videos/DCIM/100GOPRO/../../x"),
         "HTTP/1.0 404 Not Found",
         {},
         "",
         0,
         0},
        {"hidden name refused",
         request("GET", "/videos/DCIM/.hidden/"),
         "HTTP/1.0 404 Not Found",
         {},
         "",
         0,
         0},
        {"camera description",
         request("GET", "/videos/MISC/version.txt"),
         "HTTP/1.0 200 OK",
         {},
         "\"camera type\":\"HERO4 Black\",\n",
         0,
         0},
        {"other method",
         request("POST", "/videos/DCIM/"),
         "HTTP/1.0 501 Not Implemented",
         {},
         "",
         0,
         0},
    };
    for (const Case& c : cases) {
        const CameraServer::Answer answer = server.answer(c.request);
        // The status line is the head up to its first CRLF.
        EXPECT_EQ(answer.head.substr(0, answer.head.find("\r\n")), c.statusLine) << c.name;
        EXPECT_EQ(answer.head.substr(answer.head.size() - 4), "\r\n\r\n") << c.name;
        for (const std::string& line : c.headLines) {
            // A CRLF on both sides means a whole header line must match, never a fragment of a
            // longer one.
            EXPECT_NE(answer.head.find("\r\n" + line + "\r\n"), std::string::npos)
                << c.name << ": " << line << " in\n"
                << answer.head;
        }
        EXPECT_NE(answer.body.find(c.bodyPart), std::string::npos) << c.name;
        // HEAD answers Content-Length 10 yet sends 0 bytes, so length here is what goes on the
        // wire, not the file size.
        EXPECT_EQ(answer.offset, c.offset) << c.name;
        EXPECT_EQ(answer.length, c.length) << c.name;
    }
}

// The listing parse cleans an anchor line down to its last 12 characters (8 for a folder): the
// name must be exactly what is left.
TEST_F(CameraSimTest, AnchorLinesCleanToTheirNames) {
    const std::string page =
        indexPage("/videos/DCIM/100GOPRO/", {{"GOPR0001.JPG", false, 194560, 0},
                                             {"GP010004.MP4", false, 10, 0},
                                             {"100GOPRO", true, 0, 0}});
    // Removes the first occurrence of each piece, trims leading blanks and keeps the tail. For the
    // photo: the tab, then GOPR0001.JPG, a quote and GOPR0001.JPG again are left, and the last 12
    // characters are the bare name.
    auto cleaned = [](std::string line, std::size_t keep) {
        for (const std::string& gone :
             {std::string("<a class=\"link\" href=\""), std::string("</a>"), std::string(">")}) {
            if (const auto at = line.find(gone); at != std::string::npos) {
                line.erase(at, gone.size());
            }
        }
        line.erase(0, line.find_first_not_of(" \t"));
        return line.size() > keep ? line.substr(line.size() - keep) : line;
    };
    struct Case {
        const char* name;
        std::string anchor;
        std::size_t keep;
    } const cases[] = {
        {"photo", "GOPR0001.JPG", 12}, {"chapter", "GP010004.MP4", 12}, {"folder", "100GOPRO", 8}};
    for (const Case& c : cases) {
        // The anchor text is searched with its closing tag so the href attribute, which holds the
        // same name, is not matched instead.
        const auto at = page.find(">" + c.anchor + "</a>");
        ASSERT_NE(at, std::string::npos) << c.name;
        // With no earlier newline, rfind gives npos and adding 1 wraps to 0, the start of the
        // page.
        const auto start = page.rfind('\n', at) + 1;
        const std::string line = page.substr(start, page.find('\n', at) - start);
        // The trim inside cleaned relies on this leading tab.
        EXPECT_EQ(line.front(), '\t') << c.name;
        EXPECT_EQ(cleaned(line, c.keep), c.anchor) << c.name;
    }
    EXPECT_NE(page.find("<span class=\"size\">190</span><span class=\"unit\">K</span>"),
              std::string::npos);
}

TEST(CameraPages, Formats) {
    EXPECT_EQ(httpDate(1289755033), "Sun, 14 Nov 2010 17:17:13 GMT");
    EXPECT_EQ(indexDate(1369179000), "21-May-2013 23:30");
    struct Case {
        const char* name;
        std::uint64_t bytes;
        std::pair<std::string, std::string> shown;
    } const cases[] = {
        {"bytes", 512, {"512", "B"}},
        {"kilobytes rounded", 194560, {"190", "K"}},
        {"megabytes", 5 * 1048576 + 524288, {"5.5", "M"}},
        {"gigabytes", 3ull << 30, {"3.0", "G"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indexSize(c.bytes), c.shown) << c.name;
    }
}
} // namespace
