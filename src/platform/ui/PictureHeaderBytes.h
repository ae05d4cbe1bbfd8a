#pragma once

// What the picture header's readers share: reading big-endian numbers out of plain bytes, and
// byte counts that saturate rather than wrap round to something small when a lying header
// makes them as large as it likes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace picture_bytes {

inline constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();

inline std::int64_t times(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kUnbounded : product;
}
inline std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kUnbounded : sum;
}
inline std::int64_t divideUp(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}
inline std::int64_t roundUp(std::int64_t a, std::int64_t b) {
    return divideUp(a, b) * b;
}

inline unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
inline std::uint32_t bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}
inline std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

} // namespace picture_bytes
