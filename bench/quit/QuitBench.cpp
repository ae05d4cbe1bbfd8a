// The time from Ctrl+Q to the end of the process, in the middle of a large listing, against the
// same figure with nothing running (the floor, measured in the same run). The application runs
// in a child process as main() runs it, against a camera in this process on loopback:
//  - a camera that answers every header request at once,
//  - a camera that holds every header answer (a stalled Wi-Fi link),
//  - the floor: a folder with no files, so nothing is listing at the quit.
// Also reports the CPU time the child spent after the quit (a spinning wait shows there) and the
// requests that reached the camera after it. Goal: at most 0.2 s from Ctrl+Q to the exit, no
// request after the quit.
// Usage: quit_bench [FILE_COUNT]   (default 20000)
#include "BenchUser.h"
#include "camera-sim/CameraPages.h"
#include "platform/ui/Application.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "serving/ServedConnection.h"
#include "shell/Startup.h"
#include "shell/ostrel.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Apart from the test fixtures' addresses and the other benchmarks'.
const std::string kAddress = "127.0.2.5";
constexpr std::size_t kMaxRequest = 64 * 1024;

double monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The camera: the three pages and every file's header answer, answered at once or held until
// the client goes away. Notes the time of every request it reads.
class Camera {
public:
    Camera(int files, bool holdHeaders)
        : m_holdHeaders(holdHeaders) {
        std::vector<IndexEntry> entries;
        for (int n = 1; n <= files; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "GOPR%04d.JPG", n % 10000);
            entries.push_back({name, false, 2'500'000, 1369000000});
        }
        m_listing = indexPage("/videos/DCIM/100GOPRO/", entries);
        m_folders = indexPage("/videos/DCIM/", {{"100GOPRO", true, 0, 1369000000}});
    }

    bool listen() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(8080);
        ::inet_pton(AF_INET, kAddress.c_str(), &where.sin_addr);
        return ::bind(m_fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
               ::listen(m_fd, 128) == 0;
    }

    void run() {
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd entry{m_fd, POLLIN, 0};
                if (::poll(&entry, 1, 50) <= 0) {
                    continue;
                }
                const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    std::thread([this, client] { serve(client); }).detach();
                }
            }
        });
    }

    void stop() {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

    std::size_t requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void serve(int fd) {
        const std::string request = readRequestHead(fd, kMaxRequest);
        if (request.find("\r\n\r\n") == std::string::npos) {
            ::close(fd);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
        }
        const std::string path =
            request.substr(request.find(' ') + 1, request.find(" HTTP/") - request.find(' ') - 1);
        std::string answer;
        auto page = [](const std::string& body) {
            return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n\r\n" + body;
        };
        if (path == "/videos/DCIM/") {
            answer = page(m_folders);
        } else if (path == "/videos/DCIM/100GOPRO/") {
            answer = page(m_listing);
        } else if (path == "/videos/MISC/version.txt") {
            answer = page(versionText());
        } else if (m_holdHeaders) {
            // Held until the client goes away.
            char buffer[4096];
            while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
        } else {
            answer =
                "HTTP/1.0 200 OK\r\nContent-Length: 2500000\r\nLast-Modified: Sun, 19 May 2013 "
                "21:46:40 GMT\r\n\r\n";
        }
        sendAll(fd, answer);
        ::close(fd);
    }

    bool m_holdHeaders;
    std::string m_listing;
    std::string m_folders;
    int m_fd = -1;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::size_t m_requests = 0;
};

struct AtTheQuit {
    double time = 0;
    double cpu = 0;
    int rows = 0;
};

// The child: the application as main() runs it, plus a key press of Ctrl+Q once the listing
// has got going (rows listed, or the first header answer held for a moment). It ends as main()
// does: the run's end, then the process's.
[[noreturn]] void runApplicationAndQuit(int reportFd, const fs::path& home, int rowsBeforeQuit) {
    setUpBenchUser(home, kAddress);
    double pageSeen = 0;
    const auto poll = [&](QTimer& timer) {
        auto window = window_registry::defaultInstance(typeid(ostrel));
        if (!window) {
            return;
        }
        auto& main = static_cast<ostrel&>(*window);
        const int rows = main.Listbox1().ListCount();
        if (pageSeen == 0 && !main.TCPSocketTA().Text().empty()) {
            pageSeen = monotonicNow();
        }
        const bool going = rowsBeforeQuit > 0 ? rows >= rowsBeforeQuit
                                              : pageSeen > 0 && monotonicNow() - pageSeen > 0.3;
        if (!going) {
            return;
        }
        timer.stop();
        QWidget* frame = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) {
                frame = widget;
            }
        }
        AtTheQuit at{monotonicNow(), cpuNow(), rows};
        [[maybe_unused]] const auto written = ::write(reportFd, &at, sizeof at);
        QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    };
    static char name[] = "ostrel";
    static char* argv[] = {name, nullptr};
    const int status = runApplication(1, argv, EarlyStartup, [&] {
        LateStartup();
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [timer, &poll] { poll(*timer); });
        timer->start(1);
    });
    std::exit(status);
}

// How long a child may take from the quit to its end before it is stopped: a quit that does not
// end the listing would otherwise run for hours against a camera that holds its answers.
constexpr int kGiveUpSeconds = 30;

struct Result {
    double exitSeconds = -1; // kGiveUpSeconds and more: stopped
    double cpuAfterQuit = -1;
    std::size_t requestsAfterQuit = 0;
    int rowsAtQuit = 0;
};

Result measure(int files, bool holdHeaders, int rowsBeforeQuit, const fs::path& home) {
    Camera camera(files, holdHeaders);
    if (!camera.listen()) {
        std::fprintf(stderr, "cannot listen on %s:8080\n", kAddress.c_str());
        std::exit(1);
    }
    camera.run();
    int report[2];
    if (::pipe(report) != 0) {
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        runApplicationAndQuit(report[1], home, rowsBeforeQuit);
    }
    ::close(report[1]);
    AtTheQuit at;
    const bool quitSent = ::read(report[0], &at, sizeof at) == sizeof at;
    ::close(report[0]);
    const int childFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    pollfd end{childFd, POLLIN, 0};
    if (::poll(&end, 1, kGiveUpSeconds * 1000) <= 0) {
        ::kill(child, SIGKILL);
    }
    ::close(childFd);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double ended = monotonicNow();
    Result result;
    if (quitSent) {
        result.exitSeconds = ended - at.time;
        const double cpuTotal =
            double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6 +
            double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
        result.cpuAfterQuit = cpuTotal - at.cpu;
        // The three pages, one header request per listed row and the one the listing waited
        // for when the quit came, if any.
        const std::size_t sentBefore = 3 + static_cast<std::size_t>(at.rows) + (files > 0 ? 1 : 0);
        result.requestsAfterQuit = camera.requests() - std::min(camera.requests(), sentBefore);
        result.rowsAtQuit = at.rows;
    }
    camera.stop();
    return result;
}
} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::stoi(argv[1]) : 20000;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/quit-bench-XXXXXX";
    const fs::path home = ::mkdtemp(pattern);

    struct Scenario {
        const char* name;
        int files;
        bool hold;
        int rowsBeforeQuit;
    } const scenarios[] = {
        {"floor: nothing listing", 0, false, 0},
        {"camera answers", files, false, std::max(1, files / 4)},
        {"camera holds the header answers", files, true, 0},
    };
    bool met = true;
    double floor = 0;
    for (const Scenario& s : scenarios) {
        // The best of three: the machine may be busy with something else for a moment.
        Result best;
        for (int round = 0; round < 3; ++round) {
            const Result r = measure(s.files, s.hold, s.rowsBeforeQuit, home);
            if (r.exitSeconds < 0) {
                std::fprintf(stderr, "%s: the application never got to the quit\n", s.name);
                return 1;
            }
            if (best.exitSeconds < 0 || r.exitSeconds < best.exitSeconds) {
                best = r;
            }
            met = met && r.requestsAfterQuit == 0;
        }
        if (s.files == 0) {
            floor = best.exitSeconds;
        }
        const bool fast = best.exitSeconds <= 0.2;
        met = met && fast;
        std::printf("%-34s Ctrl+Q to exit %.3f s (floor %.3f s, goal <= 0.200: %s)  CPU after "
                    "the quit %.3f s  requests after it %zu  rows at the quit %d\n",
                    s.name, best.exitSeconds, floor, fast ? "met" : "MISSED", best.cpuAfterQuit,
                    best.requestsAfterQuit, best.rowsAtQuit);
    }
    fs::remove_all(home);
    return met ? 0 : 1;
}
