#include "support/FakeCamera.h"

#include "serving/ServedConnection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kPort = 8080;
constexpr std::size_t kMaxRequest = 64 * 1024;
} // namespace

// Content-Length counts body, bulkSize and tail, but only the head and body are in this string;
// sendBulk sends bulk and tail afterwards. Body 10 bytes, bulkSize 1000, tail 2 gives
// "Content-Length: 1012". For HEAD the body is left out but the length still counts it.
std::string FakeReply::bytes(bool head) const {
    if (raw.set) {
        return raw.bytes;
    }
    std::string out = statusLine + "\r\n";
    for (const auto& [name, value] : headers) {
        out += name + ": " + value + "\r\n";
    }
    if (withLength) {
        out += "Content-Length: " + std::to_string(body.size() + bulkSize + tail.size()) + "\r\n";
    }
    out += "\r\n";
    if (!head) {
        out += body;
    }
    return out;
}

// No Content-Length, so the client can only find the end of the page by the connection closing.
FakeReply FakeCamera::notFoundPage(std::string_view path) {
    FakeReply reply;
    reply.statusLine = "HTTP/1.0 404 Not Found";
    reply.headers = {{"Content-Type", "text/html"}};
    reply.withLength = false;
    reply.body = "<html><head><title>404 Not Found</title></head>\n<body>\n<h1>Not Found</h1>\n"
                 "<p>The requested URL " +
                 std::string(path) + " was not found on this server.</p>\n</body></html>\n";
    return reply;
}

FakeCamera::~FakeCamera() {
    stop();
}

// The wake pipe blocks and is only polled; the release pipe is non-blocking so that holdAgain's
// draining read stops when it is empty. Returns false when a pipe fails or none of the 253
// addresses binds.
bool FakeCamera::start(std::string_view seedName) {
    const std::size_t seed = std::hash<std::string_view>{}(seedName);
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0 ||
        ::pipe2(m_releasePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    // 127.0.0.2 .. 127.0.0.254; 127.0.0.1 is left to the simulator and the demo.
    for (std::size_t attempt = 0; attempt < 253; ++attempt) {
        // The attempt walks all 253 addresses once, wrapping: seed % 253 == 250 tries .252, .253,
        // .254, then .2 and onward.
        const int n = 2 + static_cast<int>((seed + attempt) % 253);
        const std::string address = "127.0.0." + std::to_string(n);
        // A claim that fails skips the address; only a successful bind moves the claim into
        // m_claim, keeping it for the server's lifetime.
        LoopbackAddressClaim claim;
        if (!claim.claim(address)) {
            continue;
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(kPort);
        where.sin_addr.s_addr = htonl((127u << 24) | static_cast<unsigned>(n));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
            ::listen(fd, 64) == 0) {
            m_listenFd = fd;
            m_address = address;
            m_claim = std::move(claim);
            // The thread starts only after m_listenFd is set, since acceptLoop polls it.
            m_acceptThread = std::thread([this] { acceptLoop(); });
            return true;
        }
        ::close(fd);
    }
    return false;
}

void FakeCamera::stop() {
    if (m_listenFd < 0) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so acceptLoop, which checks it under the same lock, closes any
        // connection accepted after this instead of starting a thread.
        m_stopping = true;
        for (const int fd : m_openFds) {
            ::shutdown(fd, SHUT_RDWR); // wakes a thread blocked in recv or send
        }
    }
    // Wakes pause(), which then returns false and ends the reply.
    m_changed.notify_all();
    const char wake = 'x';
    // The byte is never read, so both acceptLoop's poll and every holdUntilReleased keep seeing it
    // and return.
    [[maybe_unused]] const auto written = ::write(m_wakePipe[1], &wake, 1);
    // Joining the accept thread first means m_connectionThreads can no longer grow while it is
    // iterated.
    m_acceptThread.join();
    for (auto& thread : m_connectionThreads) {
        thread.join();
    }
    m_connectionThreads.clear();
    ::close(m_listenFd);
    for (int* pipe : {m_wakePipe, m_releasePipe}) {
        ::close(pipe[0]);
        ::close(pipe[1]);
    }
    m_listenFd = -1;
}

std::string FakeCamera::url(std::string_view path) const {
    return "http://" + m_address + ":" + std::to_string(kPort) + std::string(path);
}

void FakeCamera::setReply(const std::string& path, FakeReply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void FakeCamera::setDefaultReply(FakeReply reply) {
    std::lock_guard lock(m_mutex);
    m_defaultReply = std::move(reply);
}

// Stays in the pipe until holdAgain drains it, so holds started later return at once too.
void FakeCamera::release() {
    // Never drained: every hold, present or later, sees it.
    const char wake = 'r';
    [[maybe_unused]] const auto written = ::write(m_releasePipe[1], &wake, 1);
}

// Reads until the non-blocking pipe is empty (read returns -1), making later holds block again.
void FakeCamera::holdAgain() {
    char drained[64];
    while (::read(m_releasePipe[0], drained, sizeof drained) > 0) {
    }
}

std::vector<std::string> FakeCamera::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool FakeCamera::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

bool FakeCamera::waitForClosedConnections(std::size_t count,
                                          std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_closed >= count; });
}

std::size_t FakeCamera::connections() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

void FakeCamera::setChangeListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

// The listener is copied under the lock and called outside it, so it may call back into methods
// that take the non-recursive m_mutex.
void FakeCamera::changed() {
    m_changed.notify_all();
    std::function<void()> listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
    }
    if (listener) {
        listener();
    }
}

void FakeCamera::acceptLoop() {
    while (true) {
        pollfd entries[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        // A poll error other than an interrupted call ends the loop for good.
        if (::poll(entries, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (entries[1].revents) {
            return;
        }
        if (!(entries[0].revents & POLLIN)) {
            continue;
        }
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                ::close(fd);
                return;
            }
            ++m_accepted;
            m_openFds.insert(fd);
            // Threads are added under the lock, so stop, which joins them after the accept thread,
            // sees them all.
            m_connectionThreads.emplace_back([this, fd] { serve(fd); });
        }
        changed();
    }
}

// A zero or negative delay returns true without waiting. Otherwise false means stop came during
// the wait: a 200 ms delay with stop at 50 ms returns false after 50 ms.
bool FakeCamera::pause(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) {
        return true;
    }
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, delay, [&] { return m_stopping; });
}

// POLLRDHUP notices the client closing its side. True only when neither that nor the wake pipe
// fired, that is when the release pipe woke it; poll errors give false.
bool FakeCamera::holdUntilReleased(int fd) {
    pollfd entries[3] = {
        {fd, POLLRDHUP, 0}, {m_wakePipe[0], POLLIN, 0}, {m_releasePipe[0], POLLIN, 0}};
    while (::poll(entries, 3, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return entries[0].revents == 0 && entries[1].revents == 0;
}

// The bulk pattern is repeated into a chunk of at least 64 KiB and sent from its start each time:
// bulk "ab" with bulkSize 100000 sends 65536 then 34464 bytes, then the tail. An empty pattern
// sends only the tail.
bool FakeCamera::sendBulk(int fd, const FakeReply& reply) {
    if (reply.bulk.empty()) {
        return sendAll(fd, reply.tail);
    }
    std::string chunk;
    while (chunk.size() < 64 * 1024) {
        chunk += reply.bulk;
    }
    for (std::size_t left = reply.bulkSize; left > 0;) {
        const std::size_t next = std::min(left, chunk.size());
        if (!sendAll(fd, std::string_view(chunk).substr(0, next))) {
            return false;
        }
        left -= next;
    }
    return sendAll(fd, reply.tail);
}

// An empty request head leaves no reply and no record; the connection is still closed and counted.
void FakeCamera::serve(int fd) {
    const std::string request = readRequestHead(fd, kMaxRequest);

    std::optional<FakeReply> reply;
    bool head = false;
    if (!request.empty()) {
        // "GET /x HTTP/1.1" gives methodEnd 3, pathEnd 6 and path "/x"; a head with no space gives
        // an empty path.
        const auto methodEnd = request.find(' ');
        const auto pathEnd = request.find(' ', methodEnd + 1);
        head = request.compare(0, methodEnd, "HEAD") == 0;
        const std::string path = methodEnd == std::string::npos
                                     ? std::string()
                                     : request.substr(methodEnd + 1, pathEnd - methodEnd - 1);
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        if (const auto it = m_replies.find(path); it != m_replies.end()) {
            reply = it->second;
        } else {
            reply = m_defaultReply ? *m_defaultReply : notFoundPage(path);
        }
    }
    changed();

    // A pause cut short by stop skips the whole reply and goes straight to the close.
    if (reply && pause(reply->delayBeforeHeaders)) {
        std::string bytes = reply->bytes(head);
        if (reply->closeAfter) {
            bytes.resize(std::min(bytes.size(), *reply->closeAfter));
        }
        // A pieceSize of zero sends the head and body in one piece.
        const std::size_t piece = reply->pieceSize ? reply->pieceSize : bytes.size();
        std::size_t sent = 0;
        // Checked before every piece, the first included: a stall after 0 bytes holds the
        // whole reply.
        const auto holdIfDue = [&] {
            return !(reply->stallAfter && sent == *reply->stallAfter) || holdUntilReleased(fd);
        };
        bool going = holdIfDue();
        while (going && sent < bytes.size()) {
            // The first piece may have its own size: 100 bytes, firstPieceSize 10, pieceSize 30 go
            // as 10, 30, 30, 30.
            std::size_t next =
                std::min(bytes.size() - sent,
                         sent == 0 && reply->firstPieceSize ? reply->firstPieceSize : piece);
            // Pieces are clipped to end exactly at stallAfter so the hold starts at that byte
            // count: stallAfter 25 with pieces of 10 sends 10, 10, 5, then holds.
            if (reply->stallAfter && sent < *reply->stallAfter) {
                next = std::min(next, *reply->stallAfter - sent);
            }
            going = sendAll(fd, std::string_view(bytes).substr(sent, next));
            sent += next;
            going = going && holdIfDue();
            if (going && sent < bytes.size()) {
                going = pause(reply->delayBetweenPieces);
            }
        }
        // Bulk and tail follow only a GET-style reply, matching the omitted body of a HEAD.
        if (going && !head) {
            going = sendBulk(fd, *reply);
        }
        if (going && reply->holdOpen) {
            holdUntilReleased(fd);
        }
        // Applied even when sending stopped early, so the close below resets the connection.
        if (reply->reset) {
            // A zero linger time turns the close into a reset.
            const linger abort{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
    }

    {
        // Erasing and closing under the lock keeps stop's shutdown loop from reaching a descriptor
        // number already closed and perhaps reused.
        std::lock_guard lock(m_mutex);
        m_openFds.erase(fd);
        ::close(fd);
        ++m_closed;
    }
    changed();
}
