// The folder list parse: the chooser rows a folder list page gives, and what becomes of a row
// once the user picks it, the listing page request of that folder.
//
// Input: the first line is the chooser's text, the rest the page.
#include "FuzzChecks.h"
#include "RequestChecks.h"

#include "browser/FolderListParse.h"
#include "browser/ListingLineCleanup.h"
#include "common/CameraUrls.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/HttpRequest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string cameraHost = splitUrl(dcimBaseUrl()).hostAndPort;
    std::string_view input = bytesOf(data, size);
    const std::string_view folder = takeLine(input);
    const std::string_view page = input;

    const std::vector<std::string> rows = folderListRows(page, folder);
    std::vector<std::string_view> folderLines;
    for (const std::string_view line : referenceLines(page)) {
        if (containsFolded(line, "GOPRO/")) {
            folderLines.push_back(line);
        }
    }
    check(rows.size() == folderLines.size(), "one row for each line holding GOPRO/, no more");

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        check(Len(row) <= 8 && row.size() <= 8 * 4, "a folder name is at most 8 characters");
        check(!holdsLineEnd(row), "no line end in a folder name");
        std::string cleaned = cleanedListingLine(folderLines[i], folder);
        if (cleaned.ends_with('/')) {
            cleaned.pop_back();
        }
        check(cleaned.ends_with(row) && (Len(cleaned) <= 8 ? row == cleaned : Len(row) == 8),
              "the row is the last 8 characters of its cleaned line, one closing / dropped");

        // The row picked in the chooser names the folder of the next listing request.
        const RequestTarget target = splitUrl(listingPageUrl(row));
        check(target.hostAndPort == cameraHost, "a listing request goes to the camera");
        const WireRequest wire = checkRequestOnTheWire(requestBytes("GET", target), "GET");
        check(wire.host == cameraHost, "the Host line names the camera");
    }
    return 0;
}
