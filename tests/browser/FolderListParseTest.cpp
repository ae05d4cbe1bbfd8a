/*
 * Checks how a camera's folder-list page becomes the rows of the folder chooser. isFolderListLine
 * decides which lines are media folders, folderNameOfLine takes a name out of a line, and
 * folderListRows applies both over the page in page order. The fixture sets a camera address that
 * the code under test writes only into URLs.
 */
#include "browser/FolderListParse.h"

#include "common/CameraAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FolderListParse : public testing::Test {
protected:
    // Only written into URLs, never connected to: outside the 127.0.0.N that test cameras claim.
    void SetUp() override { testing_seam::setCameraAddress("127.0.1.24"); }
};

TEST_F(FolderListParse, RowsInPageOrderWhateverTheLineEnds) {
    // Whatever the line end, the non-media folder "MISC/" is dropped and the two media folders
    // stay in page order.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        const std::string page =
            "<html><body>" + end + "<a class=\"link\" href=\"100GOPRO/\">100GOPRO/</a>" + end +
            "<a class=\"link\" href=\"MISC/\">MISC/</a>" + end +
            "\t<a class=\"link\" href=\"101GOPRO/\">101GOPRO/</a>" + end + "</body></html>";
        EXPECT_EQ(folderListRows(page, "100GOPRO"),
                  (std::vector<std::string>{"100GOPRO", "101GOPRO"}))
            << "line end " << int(end.back());
    }
}

TEST_F(FolderListParse, Lines) {
    const struct {
        const char* name;
        std::string line;
        bool isFolder;
        std::string folderName;
    } cases[] = {
        {"folder anchor", "<a class=\"link\" href=\"100GOPRO/\">100GOPRO</a>", true, "100GOPRO"},
        // Regression: an anchor text ending in "/" gave the row "00GOPRO/".
        {"anchor text ending in a slash", "<a class=\"link\" href=\"100GOPRO/\">100GOPRO/</a>",
         true, "100GOPRO"},
        {"letter case ignored", "<a class=\"link\" href=\"102gopro/\">102gopro/</a>", true,
         "102gopro"},
        {"no slash", "100GOPRO", false, "100GOPRO"},
        {"other folder", "<a class=\"link\" href=\"MISC/\">MISC/</a>", false, "SC/\"MISC"},
    };
    // folderNameOfLine still returns text for a line that isFolderListLine rejects ("MISC" gives
    // "SC/\"MISC"), so a name is only meaningful after the line has passed the folder check.
    for (const auto& c : cases) {
        EXPECT_EQ(isFolderListLine(c.line), c.isFolder) << c.name;
        EXPECT_EQ(folderNameOfLine(c.line, "100GOPRO"), c.folderName) << c.name;
    }
}

// A page with no anchors gives no rows, not one empty row.
TEST_F(FolderListParse, PageWithoutFoldersGivesNoRow) {
    EXPECT_TRUE(folderListRows("", "100GOPRO").empty());
    EXPECT_TRUE(folderListRows("<html></html>", "100GOPRO").empty());
}

} // namespace
