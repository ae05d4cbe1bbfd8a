// The sample camera that the demo serves, read through the simulator's own routing as the
// application reads it.
#include "CameraServer.h"
#include "SampleMedia.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

std::string status(const CameraServer& server, const std::string& folder, const std::string& name) {
    const std::string head =
        server.answer("GET /videos/DCIM/" + folder + "/" + name + " HTTP/1.0\r\n\r\n").head;
    return head.substr(0, head.find("\r\n"));
}

// A video's companion: its name with `extension` in place of the first "MP4".
std::string companion(std::string video, const std::string& extension) {
    return video.replace(video.find("MP4"), 3, extension);
}

class SampleCamera : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        dcim = fs::path(folder.path().toStdString()) / "DCIM";
        ASSERT_TRUE(writeSampleMedia(dcim));
    }

    std::vector<std::pair<std::string, std::string>> videos() const {
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& media : fs::directory_iterator(dcim)) {
            for (const auto& file : fs::directory_iterator(media)) {
                if (file.path().extension() == ".MP4") {
                    all.emplace_back(media.path().filename(), file.path().filename());
                }
            }
        }
        return all;
    }

    QTemporaryDir folder;
    fs::path dcim;
};

// The chapter video GP010004.MP4 had no thumbnail: clicking it showed the connection message on
// a working link, the first thing a newcomer to the demo met.
TEST_F(SampleCamera, EveryVideoHasItsThumbnailAndTheCopiesItsFirstChapterHas) {
    const CameraServer server("127.0.0.1", dcim);
    const auto all = videos();
    ASSERT_GE(all.size(), 4u);
    bool sawChapter = false;
    for (const auto& [media, video] : all) {
        const std::string thumbnail = companion(video, "THM");
        EXPECT_EQ(status(server, media, thumbnail), "HTTP/1.0 200 OK") << thumbnail;
        EXPECT_FALSE(QImage(QString::fromStdString((dcim / media / thumbnail).string())).isNull())
            << thumbnail << " is a picture";
        // A chapter (GPccNNNN.MP4) is recorded in the mode of the first (GOPRNNNN.MP4).
        if (video.rfind("GP", 0) == 0 && video.rfind("GOPR", 0) != 0) {
            sawChapter = true;
            const std::string first = "GOPR" + video.substr(4, 4) + ".MP4";
            EXPECT_EQ(status(server, media, companion(video, "LRV")),
                      status(server, media, companion(first, "LRV")))
                << video << " beside " << first;
        }
    }
    EXPECT_TRUE(sawChapter) << "the sample camera shows a chapter";
}

// A newcomer may have a samples folder from an earlier version, without the chapter's files:
// writing the samples again adds them with the camera's date and keeps what is there.
TEST_F(SampleCamera, FolderAnEarlierVersionWroteGetsWhatItLacks) {
    const fs::path chapter = dcim / "100GOPRO";
    struct stat before {};
    ASSERT_EQ(::stat((chapter / "GOPR0004.THM").c_str(), &before), 0);
    std::error_code error;
    const std::uintmax_t copySize = fs::file_size(chapter / "GP010004.LRV", error);
    ASSERT_FALSE(error) << "the chapter's copy is written";
    for (const char* lacking : {"GP010004.THM", "GP010004.LRV"}) {
        ASSERT_TRUE(fs::remove(chapter / lacking)) << lacking;
    }
    ASSERT_TRUE(writeSampleMedia(dcim));
    struct stat video {};
    ASSERT_EQ(::stat((chapter / "GP010004.MP4").c_str(), &video), 0);
    for (const char* lacking : {"GP010004.THM", "GP010004.LRV"}) {
        struct stat written {};
        ASSERT_EQ(::stat((chapter / lacking).c_str(), &written), 0) << lacking;
        EXPECT_EQ(written.st_mtime, video.st_mtime) << lacking << " dated as its video";
        EXPECT_GT(written.st_size, 0) << lacking;
    }
    EXPECT_EQ(fs::file_size(chapter / "GP010004.LRV", error), copySize);
    struct stat after {};
    ASSERT_EQ(::stat((chapter / "GOPR0004.THM").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "a finished file is kept";
}
} // namespace
