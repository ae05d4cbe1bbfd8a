#include "platform/net/HTTPSocket.h"

#include "platform/core/UnhandledException.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ResponseReader.h"

#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {
// Bytes taken from the kernel per read; a few reads per wake-up keep a fast download from
// starving the rest of the event loop.
constexpr std::size_t kReadChunk = 256 * 1024;
constexpr int kReadsPerWake = 8;

enum class Method { Get, Head, None };
} // namespace

struct HTTPSocket::Request {
    Method method = Method::Get;
    bool sync = false;
    std::string url;
    RequestTarget target;
    ResponseReader reader;
    int fd = -1;
    bool connected = false;
    std::string outgoing;
    std::size_t sent = 0;
    std::string body;
    bool toFile = false;
    std::string filePath;
    int fileFd = -1;
    bool finished = false;
    bool inInput = false;
    // Progress the synchronous wait restarts its deadline on.
    bool activity = false;
    QEventLoop* waitLoop = nullptr;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;

    explicit Request(Method m)
        : method(m)
        , reader(m == Method::Head) {}
};

class HTTPSocket::Private {
public:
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
    std::int64_t memoryLimit = kMaxBodyInMemory;
    std::string progressPiece; // reused so progress events cost no allocation per piece
    std::array<char, kReadChunk> buffer{};

    void start(const std::shared_ptr<Request>& request, const std::string& url);
    void openConnection(const std::shared_ptr<Request>& request, const std::string& host, int port);
    void onWritable(const std::shared_ptr<Request>& request);
    void onReadable(const std::shared_ptr<Request>& request);
    bool store(const std::shared_ptr<Request>& request, std::string_view piece);
    void complete(const std::shared_ptr<Request>& request);
    void fail(const std::shared_ptr<Request>& request, int code);
    void failLater(const std::shared_ptr<Request>& request, int code);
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

HTTPSocket::HTTPSocket()
    : d(std::make_unique<Private>(*this)) {}

HTTPSocket::~HTTPSocket() {
    d->abandonCurrent();
    if (d->depth > 0) {
        d->orphaned = true;
        (void)d.release();
    }
}

void HTTPSocket::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Address" && std::holds_alternative<std::string>(value)) {
        d->address = std::get<std::string>(value);
    } else if (name == "HTTPProxyAddress" && std::holds_alternative<std::string>(value)) {
        d->proxyAddress = std::get<std::string>(value);
    } else if (name == "HTTPProxyPort" && std::holds_alternative<std::int64_t>(value)) {
        d->proxyPort = static_cast<int>(std::get<std::int64_t>(value));
    } else if (name == "Port" && std::holds_alternative<std::int64_t>(value)) {
        d->port = static_cast<int>(std::get<std::int64_t>(value));
    } else if (name == "Yield" && std::holds_alternative<bool>(value)) {
        d->yield = std::get<bool>(value);
    }
}

void HTTPSocket::Private::closeConnection(Request& request) {
    for (QSocketNotifier** notifier : {&request.readNotifier, &request.writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            // It may be the notifier whose signal is running right now.
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (request.fd >= 0) {
        ::close(request.fd);
        request.fd = -1;
    }
    if (request.fileFd >= 0) {
        ::close(request.fileFd);
        request.fileFd = -1;
    }
    if (request.connected) {
        request.connected = false;
        wake(request);
    }
}

void HTTPSocket::Private::abandonCurrent() {
    if (current && !current->finished) {
        current->finished = true;
        closeConnection(*current);
        if (current->waitLoop) {
            current->waitLoop->quit();
        }
    }
}

void HTTPSocket::Private::start(const std::shared_ptr<Request>& request, const std::string& url) {
    abandonCurrent();
    error = 0;
    current = request;
    request->url = url;
    request->target = splitUrl(url);
    if (request->target.port != 0) {
        port = request->target.port;
    }
    address = request->target.host;
    if (request->method != Method::None) {
        request->outgoing =
            requestBytes(request->method == Method::Head ? "HEAD" : "GET", request->target);
    }
}

void HTTPSocket::Private::openConnection(const std::shared_ptr<Request>& request,
                                         const std::string& host, int socketPort) {
    const int target = connectPort(0, socketPort);
    if (target < 1 || target > 65535) {
        failLater(request, kInvalidPort);
        return;
    }
    // The camera's address is a numeric IPv4 address: no resolver round for it.
    sockaddr_in numeric{};
    numeric.sin_family = AF_INET;
    numeric.sin_port = htons(static_cast<std::uint16_t>(target));
    addrinfo* found = nullptr;
    int result = -1;
    if (::inet_pton(AF_INET, host.c_str(), &numeric.sin_addr) == 1) {
        request->fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (request->fd >= 0) {
            result = ::connect(request->fd, reinterpret_cast<sockaddr*>(&numeric), sizeof numeric);
        }
    } else {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        const std::string service = std::to_string(target);
        if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 ||
            !found) {
            failLater(request, kNameResolution);
            return;
        }
        request->fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (request->fd >= 0) {
            result = ::connect(request->fd, found->ai_addr, found->ai_addrlen);
        }
        ::freeaddrinfo(found);
    }
    if (request->fd < 0 || (result != 0 && errno != EINPROGRESS)) {
        failLater(request, kLostConnection);
        return;
    }
    const int one = 1;
    ::setsockopt(request->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (request->sync && !yield) {
        return; // the wait polls this one descriptor itself
    }
    std::weak_ptr<Request> weak = request;
    request->writeNotifier = new QSocketNotifier(request->fd, QSocketNotifier::Write, &owner);
    QObject::connect(request->writeNotifier, &QSocketNotifier::activated, &owner, [this, weak] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { onWritable(r); });
        }
    });
    request->readNotifier = new QSocketNotifier(request->fd, QSocketNotifier::Read, &owner);
    request->readNotifier->setEnabled(false);
    QObject::connect(request->readNotifier, &QSocketNotifier::activated, &owner, [this, weak] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { onReadable(r); });
        }
    });
}

void HTTPSocket::Private::onWritable(const std::shared_ptr<Request>& request) {
    if (!request->connected) {
        int socketError = 0;
        socklen_t length = sizeof socketError;
        ::getsockopt(request->fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
        if (socketError != 0) {
            fail(request, kLostConnection);
            return;
        }
        request->connected = true;
        wake(*request);
        if (!request->sync) {
            // The connection is up and nothing has been sent yet.
            raise([&] { q.Connected(q); });
            if (!isLive(request)) {
                return;
            }
        }
    }
    while (request->sent < request->outgoing.size()) {
        const ssize_t n = ::send(request->fd, request->outgoing.data() + request->sent,
                                 request->outgoing.size() - request->sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return; // the write notifier calls again
        }
        if (n < 0) {
            fail(request, kLostConnection);
            return;
        }
        request->sent += static_cast<std::size_t>(n);
    }
    if (request->writeNotifier) {
        request->writeNotifier->setEnabled(false);
    }
    if (request->readNotifier) {
        request->readNotifier->setEnabled(true);
    }
}

void HTTPSocket::Private::onReadable(const std::shared_ptr<Request>& request) {
    // A handler below may run a nested event loop (a message box, a yielding wait); this
    // socket's input must not be handled inside its own handling.
    if (request->inInput) {
        return;
    }
    request->inInput = true;
    if (request->readNotifier) {
        request->readNotifier->setEnabled(false);
    }
    for (int reads = 0; reads < kReadsPerWake && isLive(request); ++reads) {
        const ssize_t n = ::recv(request->fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (n <= 0) {
            // The peer's close, or a reset, which ends the answer the same way.
            request->reader.close();
            if (request->reader.hasFailed()) {
                fail(request, kLostConnection);
            } else {
                complete(request);
            }
            break;
        }
        const std::string_view piece =
            request->reader.push(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        if (request->reader.hasFailed()) {
            fail(request, kLostConnection);
            break;
        }
        if (!piece.empty() && !store(request, piece)) {
            break;
        }
        if (isLive(request) && request->reader.isComplete()) {
            complete(request);
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            break; // drained for now
        }
    }
    request->inInput = false;
    if (isLive(request) && request->readNotifier) {
        request->readNotifier->setEnabled(true);
    }
}

bool HTTPSocket::Private::store(const std::shared_ptr<Request>& request, std::string_view piece) {
    if (request->toFile) {
        for (std::size_t written = 0; written < piece.size();) {
            const ssize_t n =
                ::write(request->fileFd, piece.data() + written, piece.size() - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                fail(request, kFileError);
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
    } else {
        const auto room = static_cast<std::size_t>(
            std::max<std::int64_t>(0, memoryLimit - std::int64_t(request->body.size())));
        if (piece.size() > room) {
            // What fits stays readable by a synchronous caller; the answer is cut off here.
            request->body.append(piece.substr(0, room));
            fail(request, kBodyTooLarge);
            return false;
        }
        request->body.append(piece);
        wake(*request);
    }
    if (!request->sync) {
        progressPiece.assign(piece);
        const std::int64_t received = request->reader.bodyCount();
        const std::int64_t total = request->reader.expectedLength();
        raise([&] { q.ReceiveProgress(q, received, total, progressPiece); });
    }
    return isLive(request);
}

void HTTPSocket::Private::complete(const std::shared_ptr<Request>& request) {
    request->finished = true;
    closeConnection(*request); // the download file is closed here too
    if (request->waitLoop) {
        request->waitLoop->quit();
    }
    if (request->sync || request->method != Method::Get) {
        return;
    }
    const int status = request->reader.status();
    if (request->toFile) {
        raise([&] {
            q.DownloadComplete(q, request->url, status, request->reader.headers(),
                               request->filePath);
        });
    } else {
        // The handler may start the next request; this one's content stays valid meanwhile.
        raise([&] {
            q.PageReceived(q, request->url, status, request->reader.headers(), request->body);
        });
        std::string().swap(request->body);
    }
}

void HTTPSocket::Private::fail(const std::shared_ptr<Request>& request, int code) {
    request->finished = true;
    closeConnection(*request);
    if (request->waitLoop) {
        request->waitLoop->quit();
    }
    error = code;
    if (!request->sync && request->method != Method::None) {
        raise([&] { q.Error(q, code); });
    }
}

void HTTPSocket::Private::failLater(const std::shared_ptr<Request>& request, int code) {
    if (request->sync) {
        fail(request, code);
        return;
    }
    // An asynchronous request reports from the event loop, never from inside the call.
    std::weak_ptr<Request> weak = request;
    QTimer::singleShot(0, &owner, [this, weak, code] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { fail(r, code); });
        }
    });
}

void HTTPSocket::Private::wait(const std::shared_ptr<Request>& request, int timeout) {
    const auto limit = std::chrono::seconds(timeout);
    auto deadline = Clock::now() + limit;
    while (isLive(request)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const int leftMs =
            timeout > 0 ? static_cast<int>(std::max<std::int64_t>(0, left.count())) : -1;
        request->activity = false;
        if (request->readNotifier || request->writeNotifier) {
            // Yielding: the application's events run, this socket's among them, until this
            // request makes progress or the deadline passes.
            QEventLoop loop;
            QTimer deadlineTimer;
            if (leftMs >= 0) {
                deadlineTimer.setSingleShot(true);
                QObject::connect(&deadlineTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
                deadlineTimer.start(leftMs);
            }
            request->waitLoop = &loop;
            loop.exec();
            request->waitLoop = nullptr;
        } else {
            const bool sending = !request->connected || request->sent < request->outgoing.size();
            pollfd entry{request->fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
            const int ready = ::poll(&entry, 1, leftMs);
            if (ready > 0) {
                if (sending) {
                    onWritable(request);
                } else {
                    onReadable(request);
                }
            }
        }
        if (!isLive(request)) {
            break;
        }
        if (request->activity) {
            deadline = Clock::now() + limit;
        } else if (timeout > 0 && Clock::now() >= deadline) {
            request->finished = true;
            closeConnection(*request);
            error = kTimedOut;
            break;
        }
    }
}

void HTTPSocket::Get(const std::string& url) {
    auto request = std::make_shared<Request>(Method::Get);
    d->start(request, url);
    d->openConnection(request, d->address, d->port);
}

void HTTPSocket::Get(const std::string& url, const std::string& file) {
    if (file.empty()) {
        Get(url);
        return;
    }
    auto request = std::make_shared<Request>(Method::Get);
    d->start(request, url);
    request->toFile = true;
    request->filePath = file;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        d->fail(request, kFileError);
        return;
    }
    request->fileFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (request->fileFd < 0) {
        d->fail(request, kFileError);
        return;
    }
    d->openConnection(request, d->address, d->port);
}

std::string HTTPSocket::Get(const std::string& url, int timeout) {
    auto request = std::make_shared<Request>(Method::Get);
    request->sync = true;
    d->start(request, url);
    d->openConnection(request, d->address, d->port);
    if (!d->waitSurviving(request, timeout)) {
        return {}; // the socket itself is gone
    }
    return std::move(request->body);
}

std::optional<InternetHeaders> HTTPSocket::GetHeaders(const std::string& url, int timeout) {
    auto request = std::make_shared<Request>(Method::Head);
    request->sync = true;
    d->start(request, url);
    d->openConnection(request, d->address, d->port);
    if (!d->waitSurviving(request, timeout) || !request->reader.hasHeaders()) {
        return std::nullopt;
    }
    return request->reader.headers();
}

int HTTPSocket::HTTPStatusCode() const {
    return d->current ? d->current->reader.status() : 0;
}

int HTTPSocket::LastErrorCode() const {
    return d->error;
}

bool HTTPSocket::IsConnected() const {
    return d->current && !d->current->finished && d->current->connected;
}

bool HTTPSocket::Yield() const {
    return d->yield;
}

void HTTPSocket::setYield(bool yield) {
    d->yield = yield;
}

void HTTPSocket::Connect() {
    if (d->current && !d->current->finished) {
        return; // the request's own connection is already being opened
    }
    auto request = std::make_shared<Request>(Method::None);
    d->abandonCurrent();
    d->error = 0;
    d->current = request;
    d->openConnection(request, d->address, d->port);
}

void HTTPSocket::Disconnect() {
    d->abandonCurrent();
}

const std::string& HTTPSocket::Address() const {
    return d->address;
}

void HTTPSocket::setAddress(std::string address) {
    d->address = std::move(address);
}

int HTTPSocket::Port() const {
    return d->port;
}

void HTTPSocket::setPort(int port) {
    d->port = port;
}

const std::string& HTTPSocket::HTTPProxyAddress() const {
    return d->proxyAddress;
}

int HTTPSocket::HTTPProxyPort() const {
    return d->proxyPort;
}

std::int64_t HTTPSocket::memoryBodyLimit() const {
    return d->memoryLimit;
}

void HTTPSocket::setMemoryBodyLimit(std::int64_t bytes) {
    d->memoryLimit = bytes;
}
