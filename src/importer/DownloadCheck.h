#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a download that ended left in the destination folder, and the sizes that say how long the
// file is.
struct DownloadSizes {
    // The file's size under its name in the destination folder; none when it is not there (its
    // folder was deleted or moved while the body was written).
    std::optional<std::int64_t> written;
    // The answer's Content-Length; 0 when it stated none and the body ran to the camera's close.
    std::int64_t announced = 0;
    // The file's size in bytes as the listing had it; none when the listing had none.
    std::optional<std::int64_t> listed;
};

// Why the file did not arrive whole, in words that fit the progress window's file line after the
// file's name and " failed: "; empty when it did. A file is whole only when its bytes match every
// size known for it: the answer's and the listing's. Without either nothing tells a whole file
// from one the camera stopped sending halfway.
std::string incompleteReason(const DownloadSizes& sizes);

// The listed size a queue row or the current-file record carries as its text; none for "".
std::optional<std::int64_t> listedSizeOf(std::string_view cell);
