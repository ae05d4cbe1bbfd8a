// Start-up time of ostrel, from the start of its process to its main window mapped on a virtual
// X display, against floors started in the same run on the same display: a bare Qt program that
// shows one window holding one text label (goal: ostrel within 1.2 times its time) and the same
// window empty. The programs take turns in a rotating order; the medians are compared.
// The camera simulator answers on a 127.0.3.N address of its own, so the main window's connect
// requests are answered on loopback as on a real start.
// Usage: startup_bench [ROUNDS [OTHER_PROBE]]   (default 31 rounds)
// OTHER_PROBE, the startup_probe of another build (its pictures beside it, as in a build folder),
// joins the turns, so that two builds are compared on the same machine load.
#include "CameraServer.h"
#include "Measure.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// Xvfb on a display number of its own choosing (-displayfd), ended with the benchmark.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool start() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return false;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return false;
        }
        std::string number;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        pollfd wait{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos &&
               ::poll(&wait, 1, millisecondsLeft(deadline)) > 0) {
            char buffer[16];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            number.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            return false;
        }
        m_name = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// Sees every top-level window mapped on the display: the root window's structure events.
class MapWatcher {
public:
    ~MapWatcher() {
        if (m_connection) {
            xcb_disconnect(m_connection);
        }
    }

    bool connect(const std::string& display) {
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            return false;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        sync();
        return true;
    }

    // Forgets what happened so far (the last program's windows going away).
    void sync() {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            std::free(event);
        }
    }

    // The moment the next top-level window was mapped; nothing by the deadline.
    std::optional<Clock::time_point> nextMap(Clock::time_point deadline) {
        pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped) {
                    return Clock::now();
                }
            }
            if (xcb_connection_has_error(m_connection) ||
                ::poll(&wait, 1, millisecondsLeft(deadline)) <= 0) {
                return std::nullopt;
            }
        }
    }

private:
    xcb_connection_t* m_connection = nullptr;
};

struct Program {
    std::string name;
    std::vector<std::string> args;
    std::vector<double> seconds;
};

class Runner {
public:
    Runner(MapWatcher& watcher, const std::string& display, fs::path log)
        : m_watcher(watcher)
        , m_log(std::move(log)) {
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            if (!text.starts_with("DISPLAY=") && !text.starts_with("QT_QPA_PLATFORM=")) {
                m_environment.emplace_back(text);
            }
        }
        m_environment.push_back("DISPLAY=" + display);
        m_environment.push_back("QT_QPA_PLATFORM=xcb");
    }

    // Seconds from the spawn to the program's first window mapped; negative when it failed.
    double timeToWindow(const Program& program) {
        std::vector<char*> argv;
        for (const std::string& arg : program.args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : m_environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

        m_watcher.sync();
        pid_t pid = -1;
        const Clock::time_point started = Clock::now();
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            return -1.0;
        }
        const auto mapped = m_watcher.nextMap(started + std::chrono::seconds(30));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (!mapped) {
            return -1.0;
        }
        return std::chrono::duration<double>(*mapped - started).count();
    }

private:
    MapWatcher& m_watcher;
    fs::path m_log;
    std::vector<std::string> m_environment;
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    std::signal(SIGPIPE, SIG_IGN);

    char folderTemplate[] = "/tmp/startup-bench-XXXXXX";
    if (!::mkdtemp(folderTemplate)) {
        return 1;
    }
    const fs::path work(folderTemplate);
    struct RemoveWork {
        fs::path path;
        ~RemoveWork() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeWork{work};
    fs::create_directories(work / "data");

    // The sample camera is made on first use.
    const std::string makeSamples =
        std::string(STARTUP_CAMERA_SIM) + " --make-samples " + STARTUP_SAMPLES_DIR;
    if (std::system(makeSamples.c_str()) != 0) {
        std::fprintf(stderr, "startup_bench: cannot make the sample camera\n");
        return 1;
    }

    std::unique_ptr<CameraServer> camera;
    std::string address;
    for (int n = 1; n < 60 && !camera; ++n) {
        address = "127.0.3." + std::to_string(n);
        camera = std::make_unique<CameraServer>(address, STARTUP_SAMPLES_DIR);
        if (!camera->listen()) {
            camera.reset();
        }
    }
    if (!camera) {
        std::fprintf(stderr, "startup_bench: no loopback address for the camera simulator\n");
        return 1;
    }
    camera->setLogRequests(false);
    std::thread serving([server = camera.get()] { server->run(); });
    struct StopCamera {
        CameraServer& camera;
        std::thread& serving;
        ~StopCamera() {
            camera.stop();
            serving.join();
        }
    } stopCamera{*camera, serving};

    VirtualDisplay display;
    MapWatcher watcher;
    if (!display.start() || !watcher.connect(display.name())) {
        std::fprintf(stderr, "startup_bench: cannot start Xvfb\n");
        return 1;
    }
    Runner runner(watcher, display.name(), work / "programs.log");

    std::vector<Program> programs = {
        {"ostrel", {STARTUP_PROBE, address, (work / "data").string(), STARTUP_RESOURCES_DIR}, {}},
        {"label window", {STARTUP_FLOOR, "label"}, {}},
        {"empty window", {STARTUP_FLOOR, "empty"}, {}},
    };
    if (argc > 2) {
        const fs::path other = fs::absolute(argv[2]);
        const fs::path resources = other.parent_path().parent_path() / "src/shell/resources";
        programs.push_back(
            {"other build", {other.string(), address, (work / "data").string(), resources}, {}});
    }
    // One run each first, not counted: file caches, the font cache and the settings file settle.
    for (const Program& program : programs) {
        if (runner.timeToWindow(program) < 0) {
            std::fprintf(stderr, "startup_bench: %s showed no window; its output is in %s\n",
                         program.name.c_str(), (work / "programs.log").c_str());
            removeWork.path.clear();
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[(i + std::size_t(round)) % programs.size()];
            const double seconds = runner.timeToWindow(program);
            if (seconds < 0) {
                std::fprintf(stderr, "startup_bench: %s showed no window\n", program.name.c_str());
                return 1;
            }
            program.seconds.push_back(seconds);
        }
    }

    std::printf("start-up to the first window mapped, median of %d runs each:\n", rounds);
    for (const Program& program : programs) {
        std::printf("  %-13s %.3f s\n", program.name.c_str(), median(program.seconds));
    }
    const double ostrel = median(programs[0].seconds);
    const double label = ostrel / median(programs[1].seconds);
    const double empty = ostrel / median(programs[2].seconds);
    std::printf("ostrel / label window %.2f (goal <= 1.20: %s), ostrel / empty window %.2f\n",
                label, label <= 1.2 ? "met" : "MISSED", empty);
    if (programs.size() > 3) {
        const double other = median(programs[3].seconds);
        std::printf("other build / label window %.2f, ostrel / other build %.2f\n",
                    other / median(programs[1].seconds), ostrel / other);
    }
    return 0;
}
