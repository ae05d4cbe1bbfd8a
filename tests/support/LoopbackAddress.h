#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <utility>

// A test's claim on one 127.0.0.N for as long as the test runs, across the test processes that
// ctest runs side by side. Binding the address is not enough: once a test stops its camera to
// see the application meet a refused connection, another process's camera could start on the
// freed address and answer in its place. Cameras take an address only with its claim.
class LoopbackAddressClaim {
public:
    LoopbackAddressClaim() = default;
    LoopbackAddressClaim(const LoopbackAddressClaim&) = delete;
    LoopbackAddressClaim& operator=(const LoopbackAddressClaim&) = delete;
    LoopbackAddressClaim(LoopbackAddressClaim&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    LoopbackAddressClaim& operator=(LoopbackAddressClaim&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~LoopbackAddressClaim() {
        if (m_fd >= 0) {
            ::close(m_fd); // also gives the lock back
        }
    }

    // False when another test process holds the address.
    bool claim(const std::string& address) {
        const std::string path = "/tmp/ostrel-test-address-" + address + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        *this = LoopbackAddressClaim();
        m_fd = fd;
        return true;
    }

private:
    int m_fd = -1;
};
