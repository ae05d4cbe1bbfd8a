// The listing page's logic per line, as the listing handler runs it without its window: the page
// cut into lines, each line classified, a file line's name, its camera file URL and the header
// request on the wire, the row built from whatever headers came back, the list summary after
// each row and the row's size text rewritten, and the row's byte count, which the import holds
// its download to.
//
// Input: the first line is the media folder (the chooser's text); the second the
// "Content-Length" values and the third the "Last-Modified" values the header requests bring,
// each list cut at "|" and used in turn, file after file (an empty second line: no header block
// came back); the fourth says, one character per file and used in turn, whether the user sorts
// the list by its size column while that file's header request waits ("1") or not; the rest is
// the page. The input's length picks the locale the numbers are written and read in.
#include "FuzzChecks.h"
#include "RequestChecks.h"

#include "browser/ListingLineCleanup.h"
#include "browser/ListingParse.h"
#include "browser/ListingSizeTotal.h"
#include "browser/PageLines.h"
#include "common/CameraDateText.h"
#include "common/CameraUrls.h"
#include "common/SizeSummary.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ResponseReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Point and comma, comma and point, comma and a narrow no-break space (three bytes), point and
// a right single quote (three bytes).
constexpr std::array<const char*, 4> kLocales = {"en_US", "de_DE", "fr_FR", "de_CH"};

void useLocale(std::size_t which) {
    static std::size_t current = kLocales.size();
    if (which != current) {
        testing_seam::setLocale(kLocales[which]);
        current = which;
    }
}

std::vector<std::string_view> valuesOf(std::string_view list) {
    std::vector<std::string_view> values;
    for (std::size_t bar = list.find('|'); bar != std::string_view::npos; bar = list.find('|')) {
        values.push_back(list.substr(0, bar));
        list.remove_prefix(bar + 1);
    }
    values.push_back(list);
    return values;
}

ListingLine expectedKind(std::string_view line) {
    if (containsFolded(line, "not found on this server")) {
        return ListingLine::MissingFolder;
    }
    if (containsFolded(line, "link") &&
        (containsFolded(line, "jpg") || containsFolded(line, "mp4"))) {
        return ListingLine::File;
    }
    return ListingLine::Other;
}

std::string checkedName(std::string_view line, std::string_view folder) {
    const std::string name = listingFileName(line, folder);
    const std::string cleaned = cleanedListingLine(line, folder);
    check(Len(name) <= 12 && name.size() <= 12 * 4, "a file name is at most 12 characters");
    check(cleaned.ends_with(name), "the name is the end of the cleaned line");
    check(Len(cleaned) <= 12 ? name == cleaned : Len(name) == 12,
          "a shorter cleaned line stays whole, a longer one gives 12 characters");
    check(cleaned.size() <= line.size(), "the cleanup only removes");
    check(cleaned.empty() || std::string(" \t\v\f").find(cleaned.front()) == std::string::npos,
          "no leading white space after the cleanup");
    check(!holdsLineEnd(name), "no line end in a name");
    return name;
}

void checkHeaderRequest(std::string_view folder, std::string_view name) {
    static const std::string cameraHost = splitUrl(dcimBaseUrl()).hostAndPort;
    const RequestTarget target = splitUrl(cameraFileUrl(folder, name));
    check(target.hostAndPort == cameraHost, "a file's header request goes to the camera");
    const WireRequest wire = checkRequestOnTheWire(requestBytes("HEAD", target), "HEAD");
    check(wire.host == cameraHost, "the Host line names the camera");
}

// The media list's size texts and change count, as the handler's list keeps them.
struct Rows {
    std::vector<std::string> sizeTexts;
    std::uint64_t changeCount = 1; // emptied when the run starts
};

void checkRow(const MediaListRow& row, std::string_view name,
              const std::optional<FileHeaders>& headers) {
    const std::string lastModified = headers ? headers->lastModified : std::string();
    check(row.name == name, "the row holds the name");
    check(std::string_view(lastModified).starts_with(row.dateText) && Len(row.dateText) <= 25 &&
              (Len(lastModified) <= 25 ? row.dateText == lastModified : Len(row.dateText) == 25),
          "the date text is the first 25 characters of Last-Modified");
    const Date date = parseCameraDateText(row.dateText);
    check(date.Month() >= 0 && date.Month() <= 12, "the month is 0 to 12");

    const std::string_view length = headers ? std::string_view(headers->contentLength) : "";
    check(row.byteCount.empty() == !ResponseReader::statesLength(length) &&
              (row.byteCount.empty() ||
               row.byteCount == std::to_string(ResponseReader::lengthValue(length))),
          "the byte count is the length the download reads, or none");
    check(row.byteCount.find_first_not_of("0123456789") == std::string::npos,
          "the byte count is decimal digits");

    const double megabytes = megabytesFromContentLength(headers ? headers->contentLength : "");
    check(!std::isnan(megabytes), "a size is a number");
    check(headers || megabytes == 0.0, "no header block gives the size 0");
    if (std::isfinite(megabytes)) {
        check(CDbl(row.sizeText) == megabytes && Val(row.sizeText) == megabytes,
              "the plain size text reads back to the last bit, as the list summary reads it");
    }
}

void checkSummary(const Rows& rows, double total) {
    std::vector<std::string> texts = rows.sizeTexts;
    const double again = sizeTotal(texts);
    check(total == again || (std::isnan(total) && std::isnan(again)),
          "the running total equals reading every row again, to the last bit");
    const std::string count = ToText(rows.sizeTexts.size());
    const std::string summary =
        listSummary(static_cast<std::int64_t>(rows.sizeTexts.size()), total);
    check(summary.starts_with(count + " files. (Approx. "), "the summary starts with the count");
    check(summary.ends_with(total > 1000.0 ? "GB)" : "MB)"),
          "above 1000 megabytes the summary counts gigabytes");
}

void checkShownSize(std::string_view plain, std::string_view shown) {
    const double value = Val(plain);
    if (!std::isfinite(value)) {
        return;
    }
    const double readBack = CDbl(shown);
    check(std::fabs(readBack - value) <= 0.05 + std::fabs(value) * 1e-12,
          "the shown size reads back within its rounding to one decimal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    useLocale(size % kLocales.size());
    std::string_view input = bytesOf(data, size);
    const std::string folder(takeLine(input));
    const std::string_view lengthList = takeLine(input);
    const std::vector<std::string_view> lengths = valuesOf(lengthList);
    const std::vector<std::string_view> dates = valuesOf(takeLine(input));
    const std::string_view sorts = takeLine(input);
    const std::string_view page = input;

    const PageLines lines(page);
    const std::vector<std::string_view> expectedLines = referenceLines(page);
    std::size_t index = 0;
    std::size_t files = 0;
    Rows rows;
    ListingSizeTotal sizeTotal;
    for (const std::string_view line : lines) {
        check(index < expectedLines.size() && line == expectedLines[index],
              "the page's lines are cut at CR LF, CR and LF");
        check(!holdsLineEnd(line), "no line end in a line");
        ++index;

        const ListingLine kind = classifyListingLine(line);
        check(kind == expectedKind(line), "a line is classified by its markers");
        if (kind != ListingLine::File) {
            continue;
        }
        const std::string name = checkedName(line, folder);
        checkHeaderRequest(folder, name);

        std::optional<FileHeaders> headers;
        if (!lengthList.empty()) {
            headers = FileHeaders{std::string(lengths[files % lengths.size()]),
                                  std::string(dates[files % dates.size()])};
        }
        if (!sorts.empty() && sorts[files % sorts.size()] == '1') {
            std::stable_sort(
                rows.sizeTexts.begin(), rows.sizeTexts.end(),
                [](const std::string& a, const std::string& b) { return CDbl(a) > CDbl(b); });
            ++rows.changeCount;
        }
        ++files;
        const MediaListRow row = listingRow(name, headers);
        checkRow(row, name, headers);

        rows.sizeTexts.push_back(row.sizeText);
        ++rows.changeCount;
        const double total = sizeTotal.afterAppending(
            {static_cast<int>(rows.sizeTexts.size()), rows.changeCount, [&rows](int at) {
                 return rows.sizeTexts[static_cast<std::size_t>(at)];
             }});
        checkSummary(rows, total);

        const std::string shown = shownSizeText(row.sizeText);
        checkShownSize(row.sizeText, shown);
        rows.sizeTexts.back() = shown;
        ++rows.changeCount;
        sizeTotal.afterChangingNewest(rows.changeCount);
    }
    check(index == expectedLines.size(), "every line of the page is walked, and no more");
    return 0;
}
