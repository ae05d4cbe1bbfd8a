#include "common/CameraUrls.h"

#include "common/CameraAddress.h"

#include <gtest/gtest.h>

namespace {

class CameraUrls : public testing::Test {
protected:
    // Only written into URLs, never connected to: outside the 127.0.0.N that test cameras claim.
    void SetUp() override { testing_seam::setCameraAddress("127.0.1.21"); }
};

TEST_F(CameraUrls, PagesAndFiles) {
    EXPECT_EQ(dcimBaseUrl(), "http://127.0.1.21:8080/videos/DCIM/");
    EXPECT_EQ(cameraDescriptionUrl(), "http://127.0.1.21:8080/videos/MISC/version.txt");
    EXPECT_EQ(listingPageUrl("100GOPRO"), "http://127.0.1.21:8080/videos/DCIM/100GOPRO/");
    EXPECT_EQ(cameraFileUrl("100GOPRO", "GOPR0001.JPG"),
              "http://127.0.1.21:8080/videos/DCIM/100GOPRO/GOPR0001.JPG");
    // A typed chooser text is used unchanged.
    EXPECT_EQ(listingPageUrl("my folder"), "http://127.0.1.21:8080/videos/DCIM/my folder/");
}

TEST_F(CameraUrls, ThumbnailAndLowResolutionNames) {
    const struct {
        const char* name;
        const char* file;
        const char* thm;
        const char* lrv;
    } cases[] = {
        {"video", "GOPR0042.MP4", "GOPR0042.THM", "GOPR0042.LRV"},
        {"letter case ignored", "gopr0042.mp4", "gopr0042.THM", "gopr0042.LRV"},
        {"first MP4 only", "MP4X0001.MP4", "THMX0001.MP4", "LRVX0001.MP4"},
        {"photo unchanged", "GOPR0001.JPG", "GOPR0001.JPG", "GOPR0001.JPG"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thumbnailFileName(c.file), c.thm) << c.name;
        EXPECT_EQ(lowResolutionFileName(c.file), c.lrv) << c.name;
    }
}

TEST_F(CameraUrls, FileNameOfUrl) {
    EXPECT_EQ(fileNameOfUrl(cameraFileUrl("100GOPRO", "GOPR0042.JPG")), "GOPR0042.JPG");
    EXPECT_EQ(fileNameOfUrl("GOPR0042.JPG"), "GOPR0042.JPG");
    EXPECT_EQ(fileNameOfUrl(dcimBaseUrl()), "");
    // A name the camera gave with a "/" in it keeps only its last part.
    EXPECT_EQ(fileNameOfUrl(cameraFileUrl("100GOPRO", "../GOPR0042.JPG")), "GOPR0042.JPG");
}

} // namespace
