/*
 * Gives each socket test a fake camera, a temporary folder and a Delivered record collecting
 * everything an HTTPSocket reports. A test calls record before starting a request, then waits on
 * waiter until the entries it wants appear. SetUp makes EventWaiter::wakeFromAnyThread the
 * camera's change listener, so a waiting test can recheck its condition when the camera changes.
 */
#pragma once

#include "platform/net/HTTPSocket.h"
#include "support/EventWaiter.h"
#include "support/FakeCamera.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What an asynchronous socket delivered, in order.
struct Delivered {
    struct Page {
        std::string url;
        int status = 0;
        InternetHeaders headers;
        std::string content;
    };
    int connected = 0;
    std::vector<Page> pages;     // PageReceived
    std::vector<Page> downloads; // DownloadComplete, content = the file's path
    std::vector<int> errors;
    // Sum of the piece sizes handed to ReceiveProgress, counted apart from the received figure the
    // socket reports.
    std::int64_t progressBytes = 0;
    int progressEvents = 0;
    // These two hold only the latest progress event's figures.
    std::int64_t lastReceived = 0;
    std::int64_t lastTotal = 0;

    // Total callbacks recorded so far, each progress event counted once whatever its piece size.
    int events() const {
        return connected + progressEvents +
               static_cast<int>(pages.size() + downloads.size() + errors.size());
    }
};

// Every test gets its own fake camera on its own 127.0.0.N:8080 and its own temporary folder.
class HttpSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The camera is named after the running test; when no 127.0.0.N:8080 is free, the failed
        // ASSERT ends SetUp.
        ASSERT_TRUE(camera.start(std::string(info->test_suite_name()) + "." + info->name()))
            << "no free 127.0.0.N:8080";
        camera.setChangeListener(EventWaiter::wakeFromAnyThread);
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override {
        // Releases the camera before stopping it, as the date tests do before waiting on a stalled
        // reply to finish.
        camera.release();
        camera.stop();
    }

    // Each handler captures out by reference, so out must outlive every event the socket can still
    // raise.
    void record(HTTPSocket& socket, Delivered& out) {
        socket.Connected.bind([&out](HTTPSocket&) { ++out.connected; });
        socket.ReceiveProgress.bind([&out](HTTPSocket&, std::int64_t received, std::int64_t total,
                                           const std::string& piece) {
            ++out.progressEvents;
            out.progressBytes += static_cast<std::int64_t>(piece.size());
            out.lastReceived = received;
            out.lastTotal = total;
        });
        socket.PageReceived.bind([&out](HTTPSocket&, const std::string& url, int status,
                                        const InternetHeaders& headers,
                                        const std::string& content) {
            out.pages.push_back({url, status, headers, content});
        });
        socket.DownloadComplete.bind([&out](HTTPSocket&, const std::string& url, int status,
                                            const InternetHeaders& headers,
                                            const std::string& file) {
            out.downloads.push_back({url, status, headers, file});
        });
        socket.Error.bind([&out](HTTPSocket&, int code) { out.errors.push_back(code); });
    }

    // A path inside this test's temporary folder; the file need not exist yet.
    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }

    static FakeReply page(std::string body, std::string statusLine = "HTTP/1.0 200 OK") {
        FakeReply reply;
        reply.statusLine = std::move(statusLine);
        reply.body = std::move(body);
        return reply;
    }

    // An address on loopback where nothing listens: the fixtures only bind 127.0.0.N.
    static std::string unreachableUrl() { return "http://127.0.1.77:8080/videos/DCIM/"; }

    FakeCamera camera;
    EventWaiter waiter;
    QTemporaryDir folder;
};
