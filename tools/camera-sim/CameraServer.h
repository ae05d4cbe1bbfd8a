#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Serves a DCIM folder the way the camera's HTTP server does, on one loopback address, port
// 8080, one thread per client. HTTP/1.0: every answer ends with the close of its connection.
class CameraServer {
public:
    CameraServer(std::string address, std::filesystem::path dcim);
    CameraServer(const CameraServer&) = delete;
    CameraServer& operator=(const CameraServer&) = delete;
    ~CameraServer();

    // Binds and listens; false (with a message on stderr) when it cannot.
    bool listen();
    // Accepts clients until stop() or the end of the process.
    void run();
    // Ends run(); clients being served finish on their own threads.
    void stop();
    // Each request line goes to stdout unless turned off (benchmarks).
    void setLogRequests(bool log) { m_logRequests = log; }

    // The answer to one request, as the camera would send it; public for tests of the routing.
    struct Answer {
        std::string head;           // status line and header lines, blank line included
        std::string body;           // in-memory body (pages)
        std::filesystem::path file; // or a file to stream ...
        std::uint64_t offset = 0;   // ... from here
        std::uint64_t length = 0;   // ... this many bytes
    };
    Answer answer(const std::string& request) const;

private:
    void serve(int fd) const;

    std::string m_address;
    std::filesystem::path m_dcim;
    int m_listenFd = -1;
    bool m_logRequests = true;
};
