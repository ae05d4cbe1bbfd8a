#include "platform/net/HTTPSocketPrivate.h"

#include "platform/core/FolderItem.h"
#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/core/Quitting.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

void HTTPSocket::Private::closeConnection(Request& request) {
    if (silenceTimer && &request == current.get()) {
        silenceTimer->stop();
    }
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
        closeWrittenFile(request.fileFd);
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

bool HTTPSocket::Private::start(const std::shared_ptr<Request>& request, const std::string& url) {
    abandonCurrent();
    error = 0;
    current = request;
    if (isQuitting()) {
        drop(request, kLostConnection);
        return false;
    }
    request->url = url;
    request->bodyLimit = request->sync ? memoryLimit : pageLimit;
    request->target = splitUrl(url);
    if (request->target.port != 0) {
        port = request->target.port;
    }
    address = request->target.host;
    if (request->method != HttpMethod::None) {
        request->outgoing =
            requestBytes(request->method == HttpMethod::Head ? "HEAD" : "GET", request->target);
    }
    return true;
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
    int connectError = EBADF;
    if (::inet_pton(AF_INET, host.c_str(), &numeric.sin_addr) == 1) {
        request->fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (request->fd >= 0) {
            connectError =
                ::connect(request->fd, reinterpret_cast<sockaddr*>(&numeric), sizeof numeric) == 0
                    ? 0
                    : errno;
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
            connectError =
                ::connect(request->fd, found->ai_addr, found->ai_addrlen) == 0 ? 0 : errno;
        }
        ::freeaddrinfo(found);
    }
    if (connectError != 0 && connectError != EINPROGRESS) {
        failLater(request, kLostConnection);
        return;
    }
    if (request->sync) {
        return; // the wait polls this one descriptor itself, at first
    }
    attachNotifiers(request);
    watchSilence(request);
}

void HTTPSocket::Private::watchSilence(const std::shared_ptr<Request>& request) {
    heard(*request);
    if (inactivityLimit.count() <= 0 || request->method == HttpMethod::None) {
        return;
    }
    if (!silenceTimer) {
        silenceTimer = new QTimer(&owner);
        silenceTimer->setSingleShot(true);
        silenceTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(silenceTimer, &QTimer::timeout, &owner, [this] {
            held_wait::callOutsideHeldWait(&owner, [this] { onSilenceTimer(); });
        });
    }
    silenceTimer->start(inactivityLimit);
}

void HTTPSocket::Private::onSilenceTimer() {
    const std::shared_ptr<Request> request = current;
    if (!request || !isLive(request) || request->sync || inactivityLimit.count() <= 0) {
        return;
    }
    // Input being handled right now (a handler of it may hold a dialog open), or waiting in the
    // socket for a busy event loop to read it, is no silence.
    const bool sending = !request->connected || request->sent < request->outgoing.size();
    pollfd entry{request->fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
    if (request->inInput || ::poll(&entry, 1, 0) > 0) {
        heard(*request);
    }
    const auto silent = std::chrono::steady_clock::now() - request->lastHeard;
    if (silent < inactivityLimit) {
        silenceTimer->start(std::chrono::ceil<std::chrono::milliseconds>(inactivityLimit - silent));
        return;
    }
    // Out of range, or the camera has hung: neither bytes nor a close will come.
    enter([&] { isQuitting() ? drop(request, kLostConnection) : fail(request, kLostConnection); });
}

void HTTPSocket::Private::attachNotifiers(const std::shared_ptr<Request>& request) {
    std::weak_ptr<Request> weak = request;
    request->writeNotifier = new QSocketNotifier(request->fd, QSocketNotifier::Write, &owner);
    QObject::connect(request->writeNotifier, &QSocketNotifier::activated, &owner, [this, weak] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { isQuitting() ? drop(r, kLostConnection) : onWritable(r); });
        }
    });
    request->readNotifier = new QSocketNotifier(request->fd, QSocketNotifier::Read, &owner);
    request->readNotifier->setEnabled(false);
    QObject::connect(request->readNotifier, &QSocketNotifier::activated, &owner, [this, weak] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { isQuitting() ? drop(r, kLostConnection) : onReadable(r); });
        }
    });
}

void HTTPSocket::Private::onWritable(const std::shared_ptr<Request>& request, bool surelyUp) {
    if (!request->connected) {
        int socketError = 0;
        socklen_t length = sizeof socketError;
        if (!surelyUp) {
            ::getsockopt(request->fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
        }
        if (socketError != 0) {
            fail(request, kLostConnection);
            return;
        }
        request->connected = true;
        heard(*request);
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
    if (!buffer) {
        buffer = std::make_unique_for_overwrite<char[]>(kReadChunk);
    }
    for (int reads = 0; reads < kReadsPerWake && isLive(request); ++reads) {
        const ssize_t n = ::recv(request->fd, buffer.get(), kReadChunk, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (n < 0) {
            // A reset (or another failure of the connection): the camera did not end its answer,
            // whatever came so far. A body without a length would otherwise pass for whole.
            fail(request, kLostConnection);
            break;
        }
        heard(*request);
        if (n == 0) {
            // The peer's orderly close ends the answer. A body held in memory that stops short of
            // its length is no answer; a download keeps what came, and its size tells the caller.
            request->reader.close();
            if (request->reader.hasFailed() ||
                (request->reader.isCutShort() && request->bodyInto != BodyInto::File)) {
                fail(request, kLostConnection);
            } else {
                complete(request);
            }
            break;
        }
        const std::string_view piece =
            request->reader.push(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
        if (request->reader.hasFailed()) {
            fail(request, kLostConnection);
            break;
        }
        if (request->bodyInto == BodyInto::Unread && request->reader.hasHeaders()) {
            // The header block is all that was asked for: the body stays unread and the
            // connection is closed, whatever its length.
            complete(request);
            break;
        }
        if (!piece.empty() && !store(request, piece)) {
            break;
        }
        if (isLive(request) && request->reader.isComplete()) {
            complete(request);
        }
        // Drained for now. A synchronous caller reads on: the camera's close often follows its
        // answer at once, and noticing it here saves the wait a pass.
        if (static_cast<std::size_t>(n) < kReadChunk && !request->sync) {
            break;
        }
    }
    request->inInput = false;
    if (isLive(request) && request->readNotifier) {
        request->readNotifier->setEnabled(true);
    }
}

bool HTTPSocket::Private::store(const std::shared_ptr<Request>& request, std::string_view piece) {
    if (request->bodyInto == BodyInto::File) {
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
            std::max<std::int64_t>(0, request->bodyLimit - std::int64_t(request->body.size())));
        if (piece.size() > room) {
            // What fits stays readable by a synchronous caller; the answer is cut off here.
            request->body.append(piece.substr(0, room));
            fail(request, kBodyTooLarge);
            return false;
        }
        request->body.append(piece);
        wake(*request);
    }
    if (!request->sync && request->method == HttpMethod::Get) {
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
    if (request->sync || request->method != HttpMethod::Get) {
        return;
    }
    const int status = request->reader.status();
    if (request->bodyInto == BodyInto::File) {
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
    if (!request->sync && request->method != HttpMethod::None) {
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
    held_wait::callSoon(&owner, [this, weak, code] {
        if (auto r = weak.lock(); r && isLive(r)) {
            enter([&] { isQuitting() ? drop(r, code) : fail(r, code); });
        }
    });
}

void HTTPSocket::Private::drop(const std::shared_ptr<Request>& request, int code) {
    request->finished = true;
    closeConnection(*request);
    if (request->waitLoop) {
        request->waitLoop->quit();
    }
    error = code;
}

bool HTTPSocket::Private::pollSocket(const std::shared_ptr<Request>& request, int milliseconds) {
    const bool sending = !request->connected || request->sent < request->outgoing.size();
    pollfd entry{request->fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
    if (::poll(&entry, 1, milliseconds) <= 0) {
        return false;
    }
    if (sending) {
        // A failed connect shows as an error on the descriptor itself.
        onWritable(request, !(entry.revents & (POLLERR | POLLHUP)));
    } else {
        onReadable(request);
    }
    return true;
}

bool HTTPSocket::Private::waitInEventLoop(const std::shared_ptr<Request>& request,
                                          int milliseconds) {
    QEventLoop loop;
    QTimer deadlineTimer;
    if (milliseconds >= 0) {
        deadlineTimer.setSingleShot(true);
        QObject::connect(&deadlineTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadlineTimer.start(milliseconds);
    }
    request->waitLoop = &loop;
    // A loop the toolkit refuses to run returns at once with -1; asked again and again, it would
    // spin this wait until its deadline.
    const bool ran = loop.exec() >= 0;
    request->waitLoop = nullptr;
    return ran;
}

void HTTPSocket::Private::wait(const std::shared_ptr<Request>& request, int timeout) {
    const auto limit = std::chrono::seconds(timeout);
    const auto started = Clock::now();
    auto deadline = started + limit;
    const bool held = !yield;
    const bool total = held && timeout > 0;
    const auto totalDeadline = started + kHeldTotalTimeouts * limit;
    // A camera close by answers a step of the exchange well within a frame, and a round of the
    // event loop with notifiers made for it costs more than the step itself: a held wait blocks on
    // this socket alone for a moment first, and only a slower answer is left to the event loop.
    const auto quickUntil = started + std::chrono::milliseconds(kQuickStepMs);
    // Taken when a held wait first runs the event loop, lifted when the wait ends.
    std::optional<HeldWaitGate> gate;
    while (isLive(request)) {
        if (isQuitting()) {
            // The application is going away: no one is left to use the answer.
            drop(request, kLostConnection);
            break;
        }
        const auto until = total ? std::min(deadline, totalDeadline) : deadline;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        const int leftMs =
            timeout > 0 ? static_cast<int>(std::max<std::int64_t>(0, left.count())) : -1;
        request->activity = false;
        if (request->readNotifier || request->writeNotifier) {
            if (held && !gate) {
                gate.emplace(std::vector<QObject*>{request->readNotifier, request->writeNotifier});
            }
            // The application's events run, as far as the gate lets them, until this request
            // makes progress or the deadline passes.
            if (!waitInEventLoop(request, leftMs)) {
                drop(request, kLostConnection);
                break;
            }
        } else if (held) {
            const auto quickLeft =
                std::chrono::ceil<std::chrono::milliseconds>(quickUntil - Clock::now());
            const int stepMs = static_cast<int>(std::max<std::int64_t>(0, quickLeft.count()));
            pollSocket(request, leftMs < 0 ? stepMs : std::min(leftMs, stepMs));
            if (isLive(request) && Clock::now() >= quickUntil) {
                // Also while bytes keep coming: the window must go on painting, and the quit
                // must be read.
                attachNotifiers(request);
            }
        } else {
            // As above; a yielding wait then runs the application's events as it waits.
            const bool ready =
                pollSocket(request, leftMs < 0 ? kQuickStepMs : std::min(leftMs, kQuickStepMs));
            if (isLive(request)) {
                if (ready) {
                    QCoreApplication::processEvents();
                } else {
                    attachNotifiers(request);
                }
            }
        }
        if (!isLive(request)) {
            break;
        }
        const auto now = Clock::now();
        if (request->activity) {
            deadline = now + limit;
        } else if (timeout > 0 && now >= deadline) {
            drop(request, kTimedOut);
            break;
        }
        if (total && now >= totalDeadline) {
            drop(request, kTimedOut);
            break;
        }
    }
}
