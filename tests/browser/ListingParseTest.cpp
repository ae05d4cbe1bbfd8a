/*
 * Checks the listing parse that fills the media list. PageLines walks a page's lines in place, and
 * classifyListingLine sorts each line into a file, a missing-folder notice or other.
 * listingFileName takes the name from a file line. listingRow turns a file's headers into a row,
 * whose size text shownSizeText rounds for display and listSummary totals. The fixture pins the
 * camera address and the en_US locale, so number formats are predictable.
 */
#include "browser/ListingParse.h"

#include "browser/PageLines.h"
#include "common/CameraAddress.h"
#include "common/SizeSummary.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TextFunctions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class ListingParse : public testing::Test {
protected:
    // Only written into URLs, never connected to: outside the 127.0.0.N that test cameras claim.
    void SetUp() override {
        testing_seam::setCameraAddress("127.0.1.23");
        testing_seam::setLocale("en_US");
    }
    // The locale is cleared after each test, so suites run later do not inherit en_US or the de_DE
    // that one test switches to.
    void TearDown() override { testing_seam::setLocale({}); }
};

// Besides two media files, the page holds a parent link, a thumbnail and a low-resolution copy,
// all of which classification must drop.
const std::string kListingPage = "<html><body>\r\n"
                                 "<a class=\"link\" href=\"../\">Parent</a>\r\n"
                                 "\t<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>\r\n"
                                 "\t<a class=\"link\" href=\"GOPR0002.MP4\">GOPR0002.MP4</a>\r\n"
                                 "\t<a class=\"link\" href=\"GOPR0002.THM\">GOPR0002.THM</a>\r\n"
                                 "\t<a class=\"link\" href=\"GOPR0002.LRV\">GOPR0002.LRV</a>\r\n"
                                 "</body></html>\r\n";

TEST_F(ListingParse, LinesComeOutCleanWhateverTheLineEnds) {
    // A page ending in a line end gives a third, empty line; callers see it and classify it as
    // Other.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        const std::string page = "<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>" + end +
                                 "<a class=\"link\" href=\"GOPR0002.MP4\">GOPR0002.MP4</a>" + end;
        const PageLines all(page);
        const std::vector<std::string> lines(all.begin(), all.end());
        ASSERT_EQ(lines.size(), 3u) << "line end " << int(end.back());
        EXPECT_EQ(listingFileName(lines[0], "100GOPRO"), "GOPR0001.JPG") << int(end.back());
        EXPECT_EQ(listingFileName(lines[1], "100GOPRO"), "GOPR0002.MP4") << int(end.back());
        EXPECT_EQ(lines[2], "");
    }
}

// The lines are read in place rather than split into strings, yet they are the lines Split
// gives of the page with its line ends made ours.
TEST_F(ListingParse, PageLinesAreTheLinesSplitGives) {
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        {"empty page", ""},
        {"one line without an end", "a"},
        {"line end at the end", "a\n"},
        {"line ends only", "\n\n"},
        {"every kind of line end", "a\r\nb\rc\nd"},
        {"CR before CR LF", "\r\r\n"},
        {"empty lines between", "x\n\n\ny"},
        {"CR LF and an empty line", "a\r\n\r\nb"},
        {"two lone CRs", "a\r\rb"},
        {"LF then CR are two ends", "a\n\rb"},
    };
    // The cases cover the mixed ends, where a lone CR, CR LF and LF each end one line. "a\n\rb"
    // therefore has three lines, and "\r\r\n" has two ends.
    for (const auto& c : cases) {
        const PageLines lines(c.page);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
                  Split(ReplaceLineEndings(c.page, EndOfLine()), EndOfLine()))
            << c.name;
    }
}

// A "not found on this server" text makes a line MissingFolder even when the same line also looks
// like a file anchor.
TEST_F(ListingParse, ClassifiesLines) {
    const struct {
        const char* name;
        std::string line;
        ListingLine expected;
    } cases[] = {
        {"photo", "\t<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>", ListingLine::File},
        {"video", "<a class=\"link\" href=\"GOPR0002.MP4\">GOPR0002.MP4</a>", ListingLine::File},
        {"lower-case names match", "<a class=\"link\" href=\"x.mp4\">x.mp4</a>", ListingLine::File},
        {"thumbnail skipped", "<a class=\"link\" href=\"GOPR0002.THM\">GOPR0002.THM</a>",
         ListingLine::Other},
        {"low-resolution copy skipped", "<a class=\"link\" href=\"GOPR0002.LRV\">GOPR0002.LRV</a>",
         ListingLine::Other},
        {"no link marker", "GOPR0001.JPG", ListingLine::Other},
        {"missing folder", "<p>The requested URL was not found on this server.</p>",
         ListingLine::MissingFolder},
        {"missing folder wins over a file line",
         "<a class=\"link\" href=\"A.JPG\">not found on this server</a>",
         ListingLine::MissingFolder},
        {"empty", "", ListingLine::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyListingLine(c.line), c.expected) << c.name;
    }
}

TEST_F(ListingParse, PageGivesItsFilesInOrder) {
    std::vector<std::string> names;
    for (const std::string_view line : PageLines(kListingPage)) {
        if (classifyListingLine(line) == ListingLine::File) {
            names.push_back(listingFileName(line, "100GOPRO"));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GOPR0001.JPG", "GOPR0002.MP4"}));
}

// The message names the path /videos/DCIM/<folder> that the camera would report.
TEST_F(ListingParse, MissingFolderMessage) {
    EXPECT_EQ(missingFolderMessage("999GOPRO"),
              "The requested URL /videos/DCIM/999GOPRO was not found on this server.");
}

// sizeText is Content-Length divided by 1,000,000 in plain digits, for example 3641234 gives
// "3.641234". dateText is the first 25 characters of Last-Modified. byteCount is filled only when
// the length reads as a non-negative number, and for "5e3" it is "5". shownSizeText rounds to one
// decimal, groups thousands ("4,000.0") and drops a leading zero (".5").
TEST_F(ListingParse, RowsFromHeaders) {
    const struct {
        const char* name;
        std::optional<FileHeaders> headers;
        MediaListRow row;
        std::string shown;
    } cases[] = {
        {"photo",
         FileHeaders{"3641234", "Tue, 05 Jan 2016 14:03:07 GMT"},
         {"GOPR0001.JPG", "3.641234", "Tue, 05 Jan 2016 14:03:07", "3641234"},
         "3.6"},
        {"large video grouped",
         FileHeaders{"4000000000", "Tue, 05 Jan 2016 14:03:07 GMT"},
         {"GOPR0001.JPG", "4000", "Tue, 05 Jan 2016 14:03:07", "4000000000"},
         "4,000.0"},
        {"no header block", std::nullopt, {"GOPR0001.JPG", "0", "", ""}, ".0"},
        {"no Last-Modified",
         FileHeaders{"500000", ""},
         {"GOPR0001.JPG", "0.5", "", "500000"},
         ".5"},
        {"no Content-Length",
         FileHeaders{"", "Tue, 05 Jan 2016 14:03:07 GMT"},
         {"GOPR0001.JPG", "0", "Tue, 05 Jan 2016 14:03:07", ""},
         ".0"},
        {"Content-Length not a number",
         FileHeaders{"lots", ""},
         {"GOPR0001.JPG", "0", "", ""},
         ".0"},
        {"under 0.05 MB shows .0",
         FileHeaders{"40000", ""},
         {"GOPR0001.JPG", "0.04", "", "40000"},
         ".0"},
        // An empty file has a size; a negative length states none.
        {"empty file", FileHeaders{"0", ""}, {"GOPR0001.JPG", "0", "", "0"}, ".0"},
        {"negative length", FileHeaders{"-7", ""}, {"GOPR0001.JPG", "-0.000007", "", ""}, ".0"},
        // The count is the length the download goes by, not the megabytes the list shows.
        {"length with an exponent",
         FileHeaders{"5e3", ""},
         {"GOPR0001.JPG", "0.005", "", "5"},
         ".0"},
    };
    for (const auto& c : cases) {
        const MediaListRow row = listingRow("GOPR0001.JPG", c.headers);
        EXPECT_EQ(row.name, c.row.name) << c.name;
        EXPECT_EQ(row.sizeText, c.row.sizeText) << c.name;
        EXPECT_EQ(row.dateText, c.row.dateText) << c.name;
        EXPECT_EQ(row.byteCount, c.row.byteCount) << c.name;
        EXPECT_EQ(shownSizeText(row.sizeText), c.shown) << c.name;
    }
}

TEST_F(ListingParse, SummaryAfterEachRowCountsTheNewestAtFullPrecision) {
    // The handler's order: add the plain text, summarise, then rewrite with one decimal.
    std::vector<std::string> sizes;
    std::vector<std::string> summaries;
    for (const char* length : {"500000000", "499900000", "360000"}) {
        sizes.push_back(listingRow("X.JPG", FileHeaders{length, ""}).sizeText);
        // The summary is taken while the newest size is still plain, and earlier rows are already
        // rounded. At the third row this gives 500.0 + 499.9 + 0.36 = 1000.26 MB, shown as
        // "1.00GB".
        summaries.push_back(listSummary(sizes));
        sizes.back() = shownSizeText(sizes.back());
    }
    EXPECT_EQ(summaries.back(), "3 files. (Approx. 1.00GB)");
    EXPECT_EQ(sizes, (std::vector<std::string>{"500.0", "499.9", ".4"}));
}

TEST_F(ListingParse, GermanLocaleRowsAndSummary) {
    // Under de_DE the dot groups and the comma marks decimals. 1234.56789 + 0.36 MB gives
    // "1,23GB", and 1234.56789 alone is shown as "1.234,6".
    testing_seam::setLocale("de_DE");
    std::vector<std::string> sizes;
    std::string summary;
    for (const char* length : {"1234567890", "360000"}) {
        sizes.push_back(listingRow("X.JPG", FileHeaders{length, ""}).sizeText);
        summary = listSummary(sizes);
        sizes.back() = shownSizeText(sizes.back());
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"1.234,6", ",4"}));
    EXPECT_EQ(summary, "2 files. (Approx. 1,23GB)");
}

} // namespace
