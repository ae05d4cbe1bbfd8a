// A creation date set on a download's file right after the download starts, as the import does,
// must be what the file carries once the download has ended, however it ended. On Linux the
// date lives in the modification time, which every write of the body moves.
#include "net/HTTPSocketFixture.h"

#include "platform/core/Date.h"
#include "platform/core/FolderItem.h"
#include "support/ClockChanges.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace {
using namespace std::chrono_literals;

const Date kCameraDate(2016, 1, 5, 14, 3, 7);

class DownloadDateStamp : public HttpSocketTest {
protected:
    void serveVideo(std::optional<std::size_t> stallAfter, std::optional<std::size_t> closeAfter) {
        FakeReply reply = page(std::string(400 * 1024, 'v'));
        reply.pieceSize = 16 * 1024;
        reply.stallAfter = stallAfter;
        reply.closeAfter = closeAfter;
        camera.setReply("/videos/DCIM/100GOPRO/GOPR0042.MP4", reply);
    }

    std::string videoUrl() const { return camera.url("/videos/DCIM/100GOPRO/GOPR0042.MP4"); }
};

struct Ending {
    const char* name;
    std::optional<std::size_t> stallAfter;
    std::optional<std::size_t> closeAfter;
    // Ends the download after some of the body arrived; null: it runs to its end.
    std::function<void(std::unique_ptr<HTTPSocket>&, const FakeCamera&)> end;
    bool completes;
};

const Ending kEndings[] = {
    {"completed", 100 * 1024, std::nullopt, nullptr, true},
    {"camera_closed_early", std::nullopt, 200 * 1024, nullptr, true},
    {"disconnected", 100 * 1024, std::nullopt,
     [](std::unique_ptr<HTTPSocket>& socket, const FakeCamera&) { socket->Disconnect(); }, false},
    {"abandoned_by_the_next_request", 100 * 1024, std::nullopt,
     [](std::unique_ptr<HTTPSocket>& socket, const FakeCamera& camera) {
         socket->Get(camera.url("/next"), 5);
     },
     false},
    {"socket_gone", 100 * 1024, std::nullopt,
     [](std::unique_ptr<HTTPSocket>& socket, const FakeCamera&) { socket.reset(); }, false},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class DownloadEnding : public DownloadDateStamp, public testing::WithParamInterface<Ending> {};

TEST_P(DownloadEnding, DateStampedAtTheStartIsKept) {
    const Ending& c = GetParam();
    serveVideo(c.stallAfter, c.closeAfter);
    auto socket = std::make_unique<HTTPSocket>();
    Delivered out;
    record(*socket, out);
    const std::string file = path("GOPR0042.MP4");
    socket->Get(videoUrl(), file);
    ASSERT_TRUE(GetFolderItem(file)->setCreationDate(kCameraDate)) << c.name;
    if (c.end) {
        ASSERT_TRUE(waiter.waitFor([&] { return out.progressBytes > 0; })) << c.name;
        c.end(socket, camera);
    } else {
        camera.release();
        ASSERT_TRUE(waiter.waitFor([&] { return !out.downloads.empty(); })) << c.name;
    }
    EXPECT_EQ(out.downloads.size(), c.completes ? 1u : 0u) << c.name;
    EXPECT_GT(out.progressBytes, 0) << c.name << ": some of the body was written";
    EXPECT_EQ(GetFolderItem(file)->CreationDate(), kCameraDate) << c.name;
#ifdef __linux__
    EXPECT_EQ(GetFolderItem(file)->ModificationDate(), kCameraDate) << c.name;
#endif
}

INSTANTIATE_TEST_SUITE_P(HowTheDownloadEnds, DownloadEnding, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

// Nothing of a stamp outlives its download: the next download of the same file, which nobody
// stamps, keeps the time its writing gave it.
TEST_F(DownloadDateStamp, NextDownloadOfTheSameFileWithoutAStampKeepsItsWritingTime) {
    serveVideo(std::nullopt, std::nullopt);
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    const std::string file = path("GOPR0042.MP4");
    socket.Get(videoUrl(), file);
    ASSERT_TRUE(GetFolderItem(file)->setCreationDate(kCameraDate));
    ASSERT_TRUE(waiter.waitFor([&] { return out.downloads.size() == 1; }));
    ASSERT_EQ(GetFolderItem(file)->CreationDate(), kCameraDate);

    const std::time_t before = std::time(nullptr);
    socket.Get(videoUrl(), file);
    ASSERT_TRUE(waiter.waitFor([&] { return out.downloads.size() == 2; }));
    const auto written = GetFolderItem(file)->ModificationDate();
    ASSERT_TRUE(written.has_value());
    EXPECT_GE(written->secondsSinceEpoch(), before - 1);
}

class DownloadDateStampInZone : public DownloadDateStamp {};

// On the days the clocks change, a stamp taken as midnight plus elapsed seconds put every file
// after the change an hour (on Lord Howe half an hour) off the camera's clock.
TEST_F(DownloadDateStampInZone, FileShowsTheCameraClockOnTheChangeDays) {
    const ZoneClockChanges* zone = clockChangesOfThisProcess();
    ASSERT_NE(zone, nullptr) << "TZ names no zone listed in ClockChanges.h";
    serveVideo(std::nullopt, std::nullopt);
    HTTPSocket socket;
    Delivered out;
    record(socket, out);
    std::size_t downloads = 0;
    for (const auto& c : zone->readings) {
        const std::string file = path("GOPR0042.MP4");
        socket.Get(videoUrl(), file);
        ASSERT_TRUE(GetFolderItem(file)->setCreationDate(c.local)) << c.name;
        ++downloads;
        ASSERT_TRUE(waiter.waitFor([&] { return out.downloads.size() == downloads; })) << c.name;
        EXPECT_EQ(GetFolderItem(file)->CreationDate(), c.readsBack) << c.name;
#ifdef __linux__
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mtime, utcSeconds(c.utc)) << c.name;
        EXPECT_EQ(localFieldsOf(status.st_mtime), c.readsBack) << c.name;
#endif
    }
}

} // namespace
