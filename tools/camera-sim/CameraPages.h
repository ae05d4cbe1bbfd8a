#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The pages the camera's embedded web server writes, byte for byte in its habits: XHTML, LF line
// ends, tab indentation, one table row per entry spread over several lines.
struct IndexEntry {
    std::string name; // a folder's without its "/"
    bool isFolder = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;
};

// The directory index of urlPath ("/videos/DCIM/" or "/videos/DCIM/100GOPRO/").
std::string indexPage(const std::string& urlPath, const std::vector<IndexEntry>& entries);

// The camera's answer body for a missing folder or file.
std::string notFoundPage(const std::string& urlPath);

// The camera description file: brace, quote and comma notation, one pair per line, with the
// comma the camera leaves before the closing brace.
std::string versionText();

// "Sun, 14 Nov 2010 17:17:13 GMT"
std::string httpDate(std::time_t time);
// "21-May-2013 23:30", the index's date column
std::string indexDate(std::time_t time);
// The index's rounded size and its unit: {"190", "K"}
std::pair<std::string, std::string> indexSize(std::uint64_t bytes);
