#pragma once

// A file's bytes exactly, for tests that check what the system wrote or give it what to read.

#include <fstream>
#include <sstream>
#include <string>

inline std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
