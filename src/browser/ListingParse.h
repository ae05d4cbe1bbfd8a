#pragma once

#include "common/MediaListRow.h"

#include <optional>
#include <string>
#include <string_view>

// The listing parse's logic per line and per file, free of any control: the handler walks the
// page's lines (PageLines), asks classifyListingLine what each is, and for a file line sends
// the header request and builds the row with these functions.

enum class ListingLine {
    // Neither a file nor the missing-folder answer: skipped.
    Other,
    // Holds "not found on this server": the camera's answer for a folder it does not have.
    MissingFolder,
    // Holds "link" and "jpg" or "MP4" (letter case ignored): names a photo or a video.
    File,
};

ListingLine classifyListingLine(std::string_view line);

// The file name of a file line: the listing line cleanup with the last 12 characters kept.
std::string listingFileName(std::string_view line, std::string_view folder);

// "The requested URL /videos/DCIM/" + folder + " was not found on this server."
std::string missingFolderMessage(std::string_view folder);

// What a header request brought for one file. No value when no header block came back.
struct FileHeaders {
    std::string contentLength;
    std::string lastModified;
};

// Decimal megabytes from a "Content-Length" value (CDbl / 1000000); 0 for an empty or
// non-numeric value.
double megabytesFromContentLength(std::string_view contentLength);

// The size text a row is added with: the megabytes in the plain notation, unrounded, so the
// list summary computed right after the row is added counts the new file at full precision.
std::string plainSizeText(double megabytes);

// The size text a row keeps: the plain text read back by Val, formatted "#,###,###,###.0".
std::string shownSizeText(std::string_view plainSizeText);

// The size in bytes a "Content-Length" value states, read as the download reads its answer's
// length, as decimal digits; "" when it states none (empty, not a number, negative).
std::string listedByteCount(std::string_view contentLength);

// The row as it is first added: the name, the plain size text, the camera date text and the
// byte count. The values are empty, the size 0, when `headers` is none.
MediaListRow listingRow(std::string_view name, const std::optional<FileHeaders>& headers);
