/*
 * Runs a CameraServer on its own thread and reaches it through HTTPSocket over real sockets. SetUp
 * writes one dated photo of 300000 bytes, finds a free loopback address, starts serving, and
 * TearDown stops and joins. One test checks the headers, the pages and the photo read into memory
 * with one socket, the other a download written to a file.
 */
#include "CameraServer.h"
#include "platform/net/HTTPSocket.h"
#include "support/EventWaiter.h"
#include "support/LoopbackAddress.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

// The simulator and the client together, over real sockets on the test's own 127.0.0.N:8080.
namespace {
namespace fs = std::filesystem;

class CameraSimServeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const fs::path dcim = fs::path(folder.path().toStdString()) / "DCIM";
        fs::create_directories(dcim / "100GOPRO");
        std::ofstream(dcim / "100GOPRO" / "GOPR0001.JPG") << std::string(300000, 'j');
        // The access and modification times are set together; the Last-Modified header checked
        // below comes from this modification time.
        const timespec when[2] = {{1289755033, 0}, {1289755033, 0}};
        ::utimensat(AT_FDCWD, (dcim / "100GOPRO" / "GOPR0001.JPG").c_str(), when, 0);

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Seeding with the test's name gives each test its own first address, so tests running
        // side by side rarely contend for the same one.
        const std::size_t seed = std::hash<std::string>{}(info->name());
        for (std::size_t attempt = 0; attempt < 253 && !server; ++attempt) {
            address = "127.0.0." + std::to_string(2 + (seed + attempt) % 253);
            // An address another process has claimed is skipped without opening a socket on it.
            if (!claim.claim(address)) {
                continue;
            }
            server = std::make_unique<CameraServer>(address, dcim);
            server->setLogRequests(false);
            if (!server->listen()) {
                // A claimed address whose port 8080 is still held is let go and the next one
                // tried; the loop ends as soon as a server listens.
                server.reset();
            }
        }
        ASSERT_TRUE(server) << "no free 127.0.0.N:8080";
        // The thread starts only after the assertion passes, so TearDown joins only a thread that
        // exists.
        serving = std::thread([this] { server->run(); });
    }

    void TearDown() override {
        if (server) {
            // stop() must come before join(), or join would wait forever on run().
            server->stop();
            serving.join();
        }
    }

    // Declared first, the claim is destroyed last, after the server has closed its socket.
    LoopbackAddressClaim claim;

    std::string url(const std::string& path) const { return "http://" + address + ":8080" + path; }

    QTemporaryDir folder;
    std::string address;
    std::unique_ptr<CameraServer> server;
    std::thread serving;
};

TEST_F(CameraSimServeTest, ClientReadsWhatTheSimulatorServes) {
    HTTPSocket socket;
    const auto headers = socket.GetHeaders(url("/videos/DCIM/100GOPRO/GOPR0001.JPG"), 5);
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->Value("Content-Length"), "300000");
    EXPECT_EQ(headers->Value("Last-Modified"), "Sun, 14 Nov 2010 17:17:13 GMT");

    struct Case {
        const char* name;
        std::string path;
        int status;
        std::string part;
    } const cases[] = {
        {"listing page ends with the close", "/videos/DCIM/100GOPRO/", 200,
         "\t<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>\n"},
        {"folder list page", "/videos/DCIM/", 200,
         "\t<a class=\"link\" href=\"100GOPRO/\">100GOPRO</a>\n"},
        {"missing folder", "/videos/DCIM/101GOPRO/", 404,
         "The requested URL /videos/DCIM/101GOPRO/ was not found on this server."},
        {"camera description", "/videos/MISC/version.txt", 200,
         "\"firmware version\":\"HD4.02.05.00.00\",\n"},
        {"whole photo", "/videos/DCIM/100GOPRO/GOPR0001.JPG", 200, std::string(300000, 'j')},
    };
    for (const Case& c : cases) {
        // One socket serves all requests in turn; a 404 is an HTTP status, not a transport
        // failure, so LastErrorCode stays 0 for it as well.
        const std::string body = socket.Get(url(c.path), 5);
        EXPECT_EQ(socket.HTTPStatusCode(), c.status) << c.name;
        EXPECT_EQ(socket.LastErrorCode(), 0) << c.name;
        EXPECT_NE(body.find(c.part), std::string::npos) << c.name;
    }
}

TEST_F(CameraSimServeTest, DownloadIntoFile) {
    HTTPSocket socket;
    EventWaiter waiter;
    bool done = false;
    // The handler is bound before the request starts, so a download finishing quickly is not
    // missed.
    socket.DownloadComplete.bind([&](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) { done = true; });
    const std::string file = folder.filePath("copy.JPG").toStdString();
    // With a file path, Get writes the body to the file and reports through DownloadComplete
    // instead of returning it; the waiter keeps events flowing until done is set.
    socket.Get(url("/videos/DCIM/100GOPRO/GOPR0001.JPG"), file);
    ASSERT_TRUE(waiter.waitFor([&] { return done; }));
    std::ifstream in(file, std::ios::binary);
    const std::string copy{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(copy, std::string(300000, 'j'));
}
} // namespace
