#include "browser/ListingParse.h"

#include "browser/ListingLineCleanup.h"
#include "common/CameraDateText.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/ResponseReader.h"

#include <string>

ListingLine classifyListingLine(std::string_view line) {
    // The missing-folder test comes first: such a line is never taken as a file line.
    if (InStr(line, "not found on this server") > 0) {
        return ListingLine::MissingFolder;
    }
    if (InStr(line, "link") > 0 && (InStr(line, "jpg") > 0 || InStr(line, "MP4") > 0)) {
        return ListingLine::File;
    }
    return ListingLine::Other;
}

std::string listingFileName(std::string_view line, std::string_view folder) {
    return listingLineCleanup(line, folder, 12);
}

std::string missingFolderMessage(std::string_view folder) {
    return "The requested URL /videos/DCIM/" + std::string(folder) +
           " was not found on this server.";
}

double megabytesFromContentLength(std::string_view contentLength) {
    return CDbl(contentLength) / 1000000.0;
}

std::string plainSizeText(double megabytes) {
    return ToText(megabytes);
}

std::string shownSizeText(std::string_view plainSizeText) {
    return Format(Val(plainSizeText), "#,###,###,###.0");
}

std::string listedByteCount(std::string_view contentLength) {
    // The import compares this count with the bytes its download wrote, so both read a length
    // alike: "5e3" is 5 bytes to each, whatever the megabytes shown make of it.
    if (!ResponseReader::statesLength(contentLength)) {
        return {};
    }
    return std::to_string(ResponseReader::lengthValue(contentLength));
}

MediaListRow listingRow(std::string_view name, const std::optional<FileHeaders>& headers) {
    const FileHeaders values = headers.value_or(FileHeaders{});
    return {std::string(name), plainSizeText(megabytesFromContentLength(values.contentLength)),
            cameraDateText(values.lastModified), listedByteCount(values.contentLength)};
}
