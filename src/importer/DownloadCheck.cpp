#include "importer/DownloadCheck.h"

#include <charconv>

std::string incompleteReason(const DownloadSizes& sizes) {
    if (!sizes.written) {
        return "cannot write file";
    }
    const std::int64_t written = *sizes.written;
    // The download never writes past the length its answer stated: a difference is an answer
    // that ended before it.
    if (sizes.announced > 0 && written != sizes.announced) {
        return "connection lost";
    }
    if (sizes.listed && written < *sizes.listed) {
        return "shorter than listed";
    }
    if (sizes.listed && written > *sizes.listed) {
        return "longer than listed";
    }
    if (!sizes.listed && sizes.announced == 0) {
        return "size unknown";
    }
    return {};
}

std::optional<std::int64_t> listedSizeOf(std::string_view cell) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}
