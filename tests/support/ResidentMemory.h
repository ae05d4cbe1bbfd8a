#pragma once

// The process's resident memory as the kernel counts it, for the tests that bound it.

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

// A field of /proc/self/status in bytes ("VmHWM" the peak, "VmRSS" now); 0 when it is missing.
inline std::size_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

// Starts the peak anew from what the process holds now, where the system allows it; a fresh
// process starts from its own start anyway.
inline void resetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}
