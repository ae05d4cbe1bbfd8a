// A file counts as imported only when it is whole: end to end through the real main window and
// the fake camera, answers that end short of the file (without a length, with a length below the
// listed size), that bring more than listed or give no size at all, and a destination folder
// that goes away while a file is written. Each stops the import at that file, in view, wherever
// the file stands in the queue.
#include "ImportFixture.h"

#include "platform/net/HTTPSocket.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<CameraFile> kCamera = {
    {"GOPR0001.JPG", 300 * 1024 + 7, 1452002587, {}},
    {"GOPR0002.MP4", 1200 * 1024 + 1, 1469094330, {}},
    {"GOPR0003.JPG", 90 * 1024, 1457999999, {}},
    {"GP010002.MP4", 700 * 1024 + 13, 1451520001, {}},
};

class ImportIncompleteFile : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        serveCamera(kCamera);
    }

    // Every camera file answered whole again, and listed anew, so that each case starts from a
    // listing of its own.
    void relist(ostrel& window, const std::function<void()>& beforeListing = {}) {
        m_changed.clear();
        for (const CameraFile& f : m_files) {
            replyOf(f.name);
        }
        if (beforeListing) {
            beforeListing();
        }
        applyChangedReplies();
        clickToolItem(window, window.Toolbar11().connect);
        ASSERT_TRUE(waitFor(
            [&] { return window.Listbox1().ListCount() == static_cast<int>(m_files.size()); }));
    }

    // The bytes of a reply before its body.
    static std::size_t headerSize(const FakeReply& reply) {
        return reply.bytes(false).size() - reply.body.size();
    }

    void clearDestination() {
        fs::remove_all(destination());
        fs::create_directory(destination());
    }
};

// Neither a bar that still reads the 100 of the file before nor an answer's close is proof that a
// file arrived: a later file cut short, without a length, ended the import as a success, and a
// length below the listed size went by unnoticed.
TEST_F(ImportIncompleteFile, ShortOrOddAnswerStopsTheImportAtItsFile) {
    const std::size_t size = file("GOPR0002.MP4").bytes.size();
    const std::size_t half = size / 2;
    const struct {
        const char* name;
        std::function<void(FakeReply&)> answer;
        bool listingToo; // the listing's header request gets the same answer
        std::string line;
        std::size_t kept; // bytes left under the file's name
    } answers[] = {
        {"no length, the camera closes halfway",
         [half](FakeReply& r) {
             r.withLength = false;
             r.closeAfter = headerSize(r) + half;
         },
         false, "GOPR0002.MP4 failed: shorter than listed", half},
        {"no length, the camera closes after the header block",
         [](FakeReply& r) {
             r.withLength = false;
             r.closeAfter = headerSize(r);
         },
         false, "GOPR0002.MP4 failed: shorter than listed", 0},
        {"a length below the listed size", [half](FakeReply& r) { r.body.resize(half); }, false,
         "GOPR0002.MP4 failed: shorter than listed", half},
        {"a length above the listed size", [](FakeReply& r) { r.body += "more than listed"; },
         false, "GOPR0002.MP4 failed: longer than listed", size + 16},
        {"the camera closes before the length",
         [half](FakeReply& r) { r.closeAfter = headerSize(r) + half; }, false,
         "GOPR0002.MP4 failed: connection lost", half},
        // Nothing tells this whole file from one the camera stopped sending halfway.
        {"no length, and none in the listing", [](FakeReply& r) { r.withLength = false; }, true,
         "GOPR0002.MP4 failed: size unknown", size},
    };
    const struct {
        const char* name;
        std::vector<std::string> selected; // GOPR0002.MP4 and the file after it
    } places[] = {
        {"the import's first file", {"GOPR0002.MP4", "GOPR0003.JPG"}},
        {"a later file", {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG"}},
    };
    auto window = openListed();
    for (const auto& a : answers) {
        for (const auto& p : places) {
            const std::string context = std::string(a.name) + ", " + p.name;
            SCOPED_TRACE(context);
            clearDestination();
            if (a.listingToo) {
                ASSERT_NO_FATAL_FAILURE(
                    relist(*window, [&] { a.answer(replyOf("GOPR0002.MP4")); }));
            } else {
                ASSERT_NO_FATAL_FAILURE(relist(*window));
                a.answer(replyOf("GOPR0002.MP4"));
                applyChangedReplies();
            }
            const int nextGets = getsOf("GOPR0003.JPG");
            window->Listbox1().setListIndex(-1);
            select(*window, p.selected);
            clickImport(*window);

            ASSERT_TRUE(waitForLine(a.line)) << context << ": " << fileLine();
            runPostedEvents();
            expectFailureShown(a.line, context);
            EXPECT_FALSE(importEnabled(*window)) << context;
            EXPECT_FALSE(window->TCPSocket2().IsBusy()) << context;
            EXPECT_EQ(getsOf("GOPR0003.JPG"), nextGets) << context << ": the next file waits";
            ASSERT_TRUE(exists(imported("GOPR0002.MP4"))) << context;
            EXPECT_EQ(fs::file_size(imported("GOPR0002.MP4")), a.kept)
                << context << ": the part stays as it came";
            if (p.selected.size() == 3) {
                expectImportedWhole("GOPR0001.JPG", context + ": ");
            }

            clickCancelImport();
            EXPECT_FALSE(progressWindow()) << context;
            EXPECT_TRUE(importEnabled(*window)) << context;
        }
    }
}

// A destination folder deleted or moved while a file is written leaves the file nowhere in the
// destination, whatever the connection did: the import says it could not write the file. It was
// taken for a lost connection, or, without a length, for a file imported.
TEST_F(ImportIncompleteFile, DestinationFolderGoneWhileAFileIsWritten) {
    const fs::path moved = m_home.path() / "Moved";
    const struct {
        const char* name;
        bool withLength;
        std::function<void()> takeAway;
    } cases[] = {
        {"deleted", true,
         [this] {
             fs::remove_all(destination());
         }},
        {"deleted, an answer without a length", false,
         [this] {
             fs::remove_all(destination());
         }},
        {"moved away", true,
         [&] {
             fs::rename(destination(), moved);
         }},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDestination();
        fs::remove_all(moved);
        ASSERT_NO_FATAL_FAILURE(relist(*window));
        FakeReply& held = replyOf("GOPR0002.MP4");
        held.withLength = c.withLength;
        held.stallAfter = headerSize(held) + 400 * 1024;
        applyChangedReplies();
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG"});
        clickImport(*window);
        const std::string part = imported("GOPR0002.MP4");
        ASSERT_TRUE(waitFor([&] { return exists(part) && fs::file_size(part) == 400 * 1024; }))
            << c.name;

        c.takeAway();
        m_camera.release();
        ASSERT_TRUE(waitForLine("GOPR0002.MP4 failed: cannot write file"))
            << c.name << ": " << fileLine();
        runPostedEvents();
        expectFailureShown("GOPR0002.MP4 failed: cannot write file", c.name);
        EXPECT_EQ(getsOf("GOPR0003.JPG"), 0) << c.name << ": the next file waits";
        EXPECT_FALSE(exists(destination())) << c.name << ": nothing makes the folder again";
        EXPECT_FALSE(importEnabled(*window)) << c.name;

        clickCancelImport();
        EXPECT_TRUE(importEnabled(*window)) << c.name;
        m_camera.holdAgain();
    }
}

// Each file's bar starts from nothing: a later file's bar showed the 100 of the file before until
// its own progress moved it, and an answer without a length never moves it.
TEST_F(ImportIncompleteFile, EachFilesBarStartsFromNothing) {
    const struct {
        const char* name;
        bool withLength;
        std::size_t bodyBeforeTheHold;
    } cases[] = {
        {"held before its body", true, 0},
        {"no length, held midway", false, 40 * 1024},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDestination();
        ASSERT_NO_FATAL_FAILURE(relist(*window));
        FakeReply& held = replyOf("GOPR0003.JPG");
        held.withLength = c.withLength;
        held.stallAfter = headerSize(held) + c.bodyBeforeTheHold;
        applyChangedReplies();
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
        clickImport(*window);
        const std::string part = imported("GOPR0003.JPG");
        ASSERT_TRUE(waitFor([&] {
            auto progress = progressWindow();
            return progress && progress->DFlbl().Text() == "Importing GOPR0003.JPG..." &&
                   progress->ProgressBar1().Visible() && exists(part) &&
                   fs::file_size(part) == c.bodyBeforeTheHold;
        })) << c.name
            << ": " << fileLine();
        auto progress = progressWindow();
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->ProgressBar1().Value(), 0) << c.name;
        progress.reset();

        m_camera.release();
        ASSERT_TRUE(waitForFinish(*window)) << c.name << ": " << fileLine();
        expectImportedWhole("GOPR0001.JPG", std::string(c.name) + ": ");
        expectImportedWhole("GOPR0003.JPG", std::string(c.name) + ": ");
        m_camera.holdAgain();
    }
}

} // namespace
