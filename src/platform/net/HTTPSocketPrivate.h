#pragma once

// The insides of HTTPSocket, shared by its source files; not part of the platform's interface.
#include "platform/net/HTTPSocket.h"

#include "platform/core/UnhandledException.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ResponseReader.h"

#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class HttpMethod { Get, Head, None };
// Where a GET's body goes: kept in memory (a page, a synchronous body), written to a file (a
// download), or nowhere: the answer ends with its header block and the body is never read (a
// probe that needs only the answer's status).
enum class BodyInto { Memory, File, Unread };

struct HTTPSocket::Request {
    HttpMethod method = HttpMethod::Get;
    bool sync = false;
    std::string url;
    RequestTarget target;
    ResponseReader reader;
    int fd = -1;
    bool connected = false;
    std::string outgoing;
    std::size_t sent = 0;
    std::string body;
    std::int64_t bodyLimit = 0; // in-memory bodies: the page's or the synchronous body's limit
    BodyInto bodyInto = BodyInto::Memory;
    std::string filePath;
    int fileFd = -1;
    bool finished = false;
    bool inInput = false;
    // Progress the synchronous wait restarts its deadline on.
    bool activity = false;
    // When an asynchronous request last heard from its connection (or started): its
    // inactivity limit counts from here.
    std::chrono::steady_clock::time_point lastHeard;
    QEventLoop* waitLoop = nullptr;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;

    explicit Request(HttpMethod m)
        : method(m)
        , reader(m == HttpMethod::Head) {}
};

class HTTPSocket::Private {
public:
    // Bytes taken from the kernel per read; a few reads per wake-up keep a fast download from
    // starving the rest of the event loop.
    static constexpr std::size_t kReadChunk = 256 * 1024;
    static constexpr int kReadsPerWake = 8;
    // How long a wait blocks on its socket alone before it runs the event loop: a quarter of a
    // frame, unnoticeable to the user.
    static constexpr int kQuickStepMs = 4;
    // A wait that holds the user interface also ends when its answer has not completed within
    // this many times its time-out, however steadily the bytes come: a camera at the edge of its
    // Wi-Fi range that sends one byte every few seconds would hold the window for ever. Four
    // times leaves a whole photo time to arrive over a slow link.
    static constexpr int kHeldTotalTimeouts = 4;

    explicit Private(HTTPSocket& q)
        : q(q) {}

    HTTPSocket& q;
    QObject owner; // parent of the notifiers and deferred calls; dies with the socket
    // A handler may destroy its own socket. While any call into the system's code runs, the
    // socket's insides outlive it and are deleted when the outermost call has returned.
    int depth = 0;
    bool orphaned = false;
    std::shared_ptr<Request> current;
    std::string address;
    std::string proxyAddress;
    int port = 0;
    int proxyPort = 0;
    bool yield = false;
    int error = 0;
    std::int64_t pageLimit = kMaxPageInMemory;
    std::int64_t memoryLimit = kMaxBodyInMemory;
    std::chrono::milliseconds inactivityLimit{0};
    // One at most: one request runs at a time. It is not restarted by every piece that arrives
    // (a fast download brings thousands a second); when it fires it looks at how long the
    // request has been silent and either ends it or waits out the rest.
    QTimer* silenceTimer = nullptr;
    std::string progressPiece; // reused so progress events cost no allocation per piece
    // Made by the first read, not zeroed: a window holds several sockets from its start, and
    // most have nothing to read for a while.
    std::unique_ptr<char[]> buffer;

    // Makes the request the current one; false when the application quits and it must not go
    // out (it has ended then, with kLostConnection).
    bool start(const std::shared_ptr<Request>& request, const std::string& url);
    void openConnection(const std::shared_ptr<Request>& request, const std::string& host, int port);
    // surelyUp: the caller saw the connect end without error, no need to ask the socket.
    void onWritable(const std::shared_ptr<Request>& request, bool surelyUp = false);
    void onReadable(const std::shared_ptr<Request>& request);
    // The event loop serves the request from now on.
    void attachNotifiers(const std::shared_ptr<Request>& request);
    // Starts counting an asynchronous request's silence against the inactivity limit.
    void watchSilence(const std::shared_ptr<Request>& request);
    void onSilenceTimer();
    void heard(Request& request) { request.lastHeard = std::chrono::steady_clock::now(); }
    // Waits up to `milliseconds` (-1: no limit) for the socket's next step and handles it;
    // false when nothing happened.
    bool pollSocket(const std::shared_ptr<Request>& request, int milliseconds);
    // False when the toolkit refused to run an event loop: it is quitting.
    bool waitInEventLoop(const std::shared_ptr<Request>& request, int milliseconds);
    bool store(const std::shared_ptr<Request>& request, std::string_view piece);
    void complete(const std::shared_ptr<Request>& request);
    void fail(const std::shared_ptr<Request>& request, int code);
    void failLater(const std::shared_ptr<Request>& request, int code);
    // Ends a request where it stands, with no event: a synchronous wait that gives up, or any
    // request once the application quits.
    void drop(const std::shared_ptr<Request>& request, int code);
    void closeConnection(Request& request);
    void abandonCurrent();
    void raise(const std::function<void()>& event) {
        ++depth;
        callGuarded(event);
        --depth;
    }
    // Every entry from the event loop goes through here.
    void enter(const std::function<void()>& body) {
        ++depth;
        body();
        --depth;
        if (orphaned && depth == 0) {
            delete this;
        }
    }
    bool isLive(const std::shared_ptr<Request>& request) const {
        return request == current && !request->finished;
    }
    void wake(Request& request) {
        request.activity = true;
        if (request.waitLoop) {
            request.waitLoop->quit();
        }
    }
    void wait(const std::shared_ptr<Request>& request, int timeout);
    // A synchronous request whose answer ends with its header block: a HEAD, or a GET whose body
    // is left unread. The header block when one arrived.
    std::optional<InternetHeaders> awaitHeaders(HttpMethod method, const std::string& url,
                                                int timeout);
    // The wait, for a caller that is a method of the socket: false when a handler destroyed the
    // socket meanwhile, and then nothing of it may be touched.
    bool waitSurviving(const std::shared_ptr<Request>& request, int timeout) {
        ++depth;
        wait(request, timeout);
        --depth;
        if (orphaned) {
            if (depth == 0) {
                delete this;
            }
            return false;
        }
        return true;
    }
};
