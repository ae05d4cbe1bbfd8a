/*
 * Turns a folder list page into chooser rows. Each page line holding "GOPRO/" goes through the
 * listing line cleanup, loses one trailing "/" and keeps its last 8 characters, for example
 * "100GOPRO". The rows come out in page order.
 */
#include "browser/FolderListParse.h"

#include "browser/ListingLineCleanup.h"
#include "browser/PageLines.h"
#include "platform/core/TextFunctions.h"

bool isFolderListLine(std::string_view line) {
    return InStr(line, "GOPRO/") > 0;
}

std::string folderNameOfLine(std::string_view line, std::string_view folder) {
    std::string cleaned = cleanedListingLine(line, folder);
    if (cleaned.ends_with('/')) {
        cleaned.pop_back();
    }
    return Right(cleaned, 8);
}

std::vector<std::string> folderListRows(std::string_view page, std::string_view folder) {
    std::vector<std::string> rows;
    // Lines without "GOPRO/" add no row, so an empty page, or the empty line after a final line
    // end, gives none.
    for (const std::string_view line : pageLines(page)) {
        if (isFolderListLine(line)) {
            rows.push_back(folderNameOfLine(line, folder));
        }
    }
    return rows;
}
