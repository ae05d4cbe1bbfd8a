#pragma once

// The byte-level pieces of JPEG and PNG files, for tests and benchmarks that build pictures the
// encoders would never write.

#include <cstdint>
#include <string>

#include <zlib.h>

inline std::string bigEndian16(unsigned value) {
    return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

inline std::string bigEndian32(std::uint32_t value) {
    return bigEndian16(value >> 16) + bigEndian16(value & 0xFFFF);
}

// A JPEG marker segment: its length counts itself and the payload.
inline std::string jpegSegment(unsigned marker, const std::string& payload) {
    return std::string{'\xFF', static_cast<char>(marker)} +
           bigEndian16(static_cast<unsigned>(payload.size()) + 2) + payload;
}

// A PNG chunk with its checksum; its length field says `claimed` when given, however many bytes
// follow.
inline std::string pngChunk(const std::string& type, const std::string& data,
                            std::int64_t claimed = -1) {
    const auto length = static_cast<std::uint32_t>(claimed >= 0 ? claimed : data.size());
    const std::string checked = type + data;
    const auto crc = static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(checked.data()), static_cast<uInt>(checked.size())));
    return bigEndian32(length) + checked + bigEndian32(crc);
}
