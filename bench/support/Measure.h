#pragma once

// What the benchmarks measure with: the monotonic clock, medians, the process's resident memory
// as the kernel counts it, and the time another program takes from its start to its end.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A field of /proc/self/status in KiB ("VmRSS:" now, "VmHWM:" the peak); -1 when it is missing.
inline long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

inline long residentNowKiB() {
    return statusKiB("VmRSS:");
}

inline long residentPeakKiB() {
    return statusKiB("VmHWM:");
}

// The peak starts anew from what the process holds now.
inline void resetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Seconds from the start of the program args[0] (looked up on PATH) to its end; -1 when it
// could not run or ended with a failure. Its output goes to /dev/null when `discardOutput`.
inline double runSeconds(const std::vector<std::string>& args, bool discardOutput = false) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (discardOutput) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return seconds(Clock::now() - started);
}
