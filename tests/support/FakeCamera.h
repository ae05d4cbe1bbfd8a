#pragma once

#include "support/LoopbackAddress.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// What the fake camera answers for one path.
struct FakeReply {
    std::string statusLine = "HTTP/1.0 200 OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool withLength = true; // a Content-Length header for the body
    // Sent byte for byte instead of the fields above, once assigned (also when empty).
    struct Raw {
        bool set = false;
        std::string bytes;
        Raw& operator=(std::string text) {
            set = true;
            bytes = std::move(text);
            return *this;
        }
    } raw;
    std::chrono::milliseconds delayBeforeHeaders{0};
    std::size_t pieceSize = 0; // 0: everything in one write
    // The first write's size when not 0: a header block sent whole before a body that trickles.
    std::size_t firstPieceSize = 0;
    std::chrono::milliseconds delayBetweenPieces{0};
    std::optional<std::size_t>
        stallAfter; // hold after this many bytes (0: before any) until release()
    std::optional<std::size_t> closeAfter; // close after this many bytes
    bool holdOpen = false;                 // after the last byte, keep the connection open
    // End the connection with a reset (RST, as a camera's crashed server or a dropped Wi-Fi
    // link does) instead of an orderly close; bytes still unsent are discarded.
    bool reset = false;
    // The body goes on with bulkSize bytes of `bulk` repeated, made while they are sent (after
    // the raw bytes too), so a test can serve a page far larger than it wants to hold itself,
    // and ends with `tail`.
    std::string bulk;
    std::size_t bulkSize = 0;
    std::string tail;

    std::string bytes(bool head) const;
};

// A real HTTP server on 127.0.0.N:8080 in background threads of the test process, on blocking
// POSIX sockets so it never depends on the event loop of the client under test. Every
// connection gets its own thread, so several clients can be served while one is held.
class FakeCamera {
public:
    FakeCamera() = default;
    FakeCamera(const FakeCamera&) = delete;
    FakeCamera& operator=(const FakeCamera&) = delete;
    ~FakeCamera();

    // Listens on the first free 127.0.0.N, N counted from a number drawn from seedName so
    // parallel test processes rarely collide. False when no address could be bound.
    bool start(std::string_view seedName);
    void stop();

    const std::string& address() const { return m_address; }
    std::string url(std::string_view path) const;

    void setReply(const std::string& path, FakeReply reply);
    // For every path without its own reply; the camera's 404 page until set.
    void setDefaultReply(FakeReply reply);
    // Lets every held connection go on, also those that reach their hold later.
    void release();
    // Holds reached from now on wait for the next release() again. Call it once the holds
    // released before have gone on (a released hold that has not woken yet would stay held).
    void holdAgain();

    std::vector<std::string> requests() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections that have ended (closed by either side).
    bool waitForClosedConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections accepted so far, whether or not a request came on them.
    std::size_t connections() const;
    // Called on a camera thread after each change the waits above see (a connection accepted or
    // ended, a request read), so that a test's event loop can block until one comes.
    void setChangeListener(std::function<void()> listener);

    static FakeReply notFoundPage(std::string_view path);

private:
    void acceptLoop();
    void serve(int fd);
    bool pause(std::chrono::milliseconds delay);
    // False when the camera stops or the client hangs up first.
    bool holdUntilReleased(int fd);
    bool sendBulk(int fd, const FakeReply& reply);
    void changed();

    std::string m_address;
    // Held until the camera is destroyed, also after stop(): see LoopbackAddressClaim.
    LoopbackAddressClaim m_claim;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};    // readable once the camera stops
    int m_releasePipe[2] = {-1, -1}; // readable once the test released the holds
    std::thread m_acceptThread;
    std::vector<std::thread> m_connectionThreads;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::set<int> m_openFds;
    std::map<std::string, FakeReply> m_replies;
    std::optional<FakeReply> m_defaultReply;
    std::vector<std::string> m_requests;
    std::size_t m_closed = 0;
    std::size_t m_accepted = 0;
    std::function<void()> m_listener;
};
