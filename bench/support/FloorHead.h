#pragma once

// The floor the camera benchmarks measure against: one HEAD exchange on a fresh connection with
// nothing but blocking socket calls.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// A fresh connection to port 8080 of `address` with the whole request sent on it; -1 when the
// connection or the send failed.
inline int sendOnFreshConnection(const std::string& address, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(8080);
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        return fd;
    }
    ::close(fd);
    return -1;
}

inline bool floorHead(const std::string& address, const std::string& request) {
    const int fd = sendOnFreshConnection(address, request);
    if (fd < 0) {
        return false;
    }
    char buffer[4096];
    std::size_t total = 0;
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return total > 0;
}
