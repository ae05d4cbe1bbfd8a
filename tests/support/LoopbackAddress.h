#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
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

// Claims the first 127.0.0.N (2 .. 254) that no other test process holds, N counted from a number
// drawn from seedName so that parallel test processes rarely meet (127.0.0.1 is left to the
// simulator and the demo). The address, or "" when every one is held.
inline std::string claimLoopbackAddress(LoopbackAddressClaim& claim, std::string_view seedName) {
    const std::size_t seed = std::hash<std::string_view>{}(seedName);
    for (std::size_t attempt = 0; attempt < 253; ++attempt) {
        const std::string address = "127.0.0." + std::to_string(2 + (seed + attempt) % 253);
        if (claim.claim(address)) {
            return address;
        }
    }
    return {};
}
