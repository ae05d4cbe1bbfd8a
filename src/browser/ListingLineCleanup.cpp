#include "browser/ListingLineCleanup.h"

#include "common/CameraUrls.h"
#include "platform/core/TextFunctions.h"

std::string cleanedListingLine(std::string_view line, std::string_view folder) {
    std::string text = Replace(line, "link - ", "");
    text = Replace(text, listingPageUrl(folder), "");
    text = Replace(text, "<a class=\"link\" href=\"", "");
    text = Replace(text, "</a>", "");
    text = Replace(text, ">", "");
    text = Replace(text, "</a>", "");
    text = Replace(text, " ", "");
    return LTrim(text);
}

std::string listingLineCleanup(std::string_view line, std::string_view folder,
                               std::int64_t length) {
    // What the removals leave of the href stays in front; the name is the anchor's text at the
    // end of the line, hence the cut from the right.
    return Right(cleanedListingLine(line, folder), length);
}
