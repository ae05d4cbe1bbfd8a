/*
 * Blocking socket helpers: one reads a request head, the other writes a whole reply, each retrying
 * calls a signal interrupted.
 */
#include "serving/ServedConnection.h"

#include <cerrno>
#include <sys/socket.h>

std::string readRequestHead(int fd, std::size_t limit) {
    std::string request;
    char buffer[4096];
    // Limit is checked before each read, so results may exceed it by up to 4095 bytes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < limit) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a vanished peer a false return, not SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
