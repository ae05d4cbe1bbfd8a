/*
 * Pins listingLineCleanup, which reduces one line of a camera's listing page to a file or folder
 * name. It takes the line, the current folder and a name length. Markup, the camera URL prefix and
 * the folder segment are removed. If what remains is at least the given length, its last length
 * characters are kept; otherwise it is returned whole.
 */
#include "browser/ListingLineCleanup.h"

#include "common/CameraAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ListingLineCleanup : public testing::Test {
protected:
    // Only written into URLs, never connected to: outside the 127.0.0.N that test cameras claim.
    void SetUp() override { testing_seam::setCameraAddress("127.0.1.22"); }
};

// With a length of 8, "100GOPRO/" left after the markup is removed keeps its last 8 characters,
// "00GOPRO/". A remainder shorter than the length, such as the 11 characters "A.JPG\"A.JPG", comes
// back whole.
TEST_F(ListingLineCleanup, CameraLines) {
    const struct {
        const char* name;
        std::string line;
        std::int64_t length;
        std::string expected;
    } cases[] = {
        {"photo anchor", "\t<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>", 12,
         "GOPR0001.JPG"},
        {"video anchor with trailing text",
         "<a class=\"link\" href=\"GOPR0042.MP4\">GOPR0042.MP4</a> ", 12, "GOPR0042.MP4"},
        {"folder anchor", "<a class=\"link\" href=\"100GOPRO/\">100GOPRO</a>", 8, "100GOPRO"},
        {"folder anchor indented", "    <a class=\"link\" href=\"101GOPRO/\">101GOPRO</a>", 8,
         "101GOPRO"},
        // The cleanup leaves an anchor text's own "/" at the end.
        {"folder anchor text ending in a slash",
         "<a class=\"link\" href=\"100GOPRO/\">100GOPRO/</a>", 8, "00GOPRO/"},
        {"anchor in upper case", "<A CLASS=\"LINK\" HREF=\"GOPR0002.JPG\">GOPR0002.JPG</A>", 12,
         "GOPR0002.JPG"},
        {"absolute href", "link - http://127.0.1.22:8080/videos/DCIM/100GOPRO/GOPR0003.JPG", 12,
         "GOPR0003.JPG"},
        {"shorter than the length stays whole", "<a class=\"link\" href=\"A.JPG\">A.JPG</a>", 12,
         "A.JPG\"A.JPG"},
        {"empty line", "", 12, ""},
        {"only white space", " \t ", 12, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listingLineCleanup(c.line, "100GOPRO", c.length), c.expected) << c.name;
    }
}

// Only the first blank is removed: "a b c" becomes "ab c".
TEST_F(ListingLineCleanup, OneBlankRemovedAndFolderTextUsed) {
    // Only the first blank goes; the folder segment removed is the one given.
    EXPECT_EQ(listingLineCleanup("a b c", "100GOPRO", 12), "ab c");
    EXPECT_EQ(
        listingLineCleanup("http://127.0.1.22:8080/videos/DCIM/101GOPRO/X.JPG", "101GOPRO", 12),
        "X.JPG");
    // With a folder argument that does not match the URL, the "101GOPRO/" segment stays, so the
    // result is just the last 12 characters, "1GOPRO/X.JPG".
    EXPECT_EQ(
        listingLineCleanup("http://127.0.1.22:8080/videos/DCIM/101GOPRO/X.JPG", "100GOPRO", 12),
        "1GOPRO/X.JPG");
}

} // namespace
