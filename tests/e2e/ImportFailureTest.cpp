// Importing when things go wrong, end to end through the real main window and the fake camera: a
// camera that goes silent, resets, refuses or answers with an error, a destination that cannot
// be written or is not there, a destination changed in Settings while the import runs, and a
// progress window closed by its close box. An import never waits in silence and never
// overwrites a file without the user's yes.
#include "ImportFixture.h"

#include "platform/net/HTTPSocket.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WindowPrivate.h"
#include "shell/DownloadInactivity.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The silence after which a download is given up, shortened from its 30 seconds in the tests
// of a silent camera. The others keep the 30 seconds: their camera holds a file while the test
// acts, however slowly a loaded machine lets it.
constexpr auto kSilence = 500ms;

const std::vector<CameraFile> kCamera = {
    {"GOPR0001.JPG", 300 * 1024 + 7, 1452002587, {}},
    {"GOPR0002.MP4", 1200 * 1024 + 1, 1469094330, {}},
    {"GOPR0003.JPG", 90 * 1024, 1457999999, {}},
    {"GP010002.MP4", 700 * 1024 + 13, 1451520001, {}},
};

class ImportFailure : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        serveCamera(kCamera);
    }

    void TearDown() override {
        testing_seam::setDownloadInactivityLimit(std::nullopt);
        ImportFixture::TearDown();
    }

    // The user opens Settings, types `folder` and saves; returns once the window has closed.
    void saveDestinationInSettings(ostrel& window, const std::string& folder) {
        bool saved = false;
        std::function<void()> step = [&] {
            auto settings = std::dynamic_pointer_cast<Settings>(
                window_registry::defaultInstance(typeid(Settings)));
            if (!settings || QApplication::activeModalWidget() !=
                                 WindowPrivate::get(settings.get())->frame.data()) {
                QTimer::singleShot(1, step);
                return;
            }
            auto* field = static_cast<QLineEdit*>(widgetOf(settings->DestLocTF()));
            field->selectAll();
            QTest::keyClicks(field, QString::fromStdString(folder));
            QTest::mouseClick(widgetOf(settings->SaveLPB()), Qt::LeftButton);
            saved = true;
        };
        QTimer::singleShot(0, step);
        clickToolItem(window, window.Toolbar11().Settings);
        ASSERT_TRUE(saved);
        ASSERT_EQ(window.ImportLTF().Text(), folder);
    }

    std::vector<ScriptedDesktop::Call> questions() const {
        std::vector<ScriptedDesktop::Call> found;
        for (const auto& box : m_desktop->callsOf("MsgBox")) {
            if (box.text.find(" already exists.") != std::string::npos) {
                found.push_back(box);
            }
        }
        return found;
    }

    static std::string question(const std::string& name) {
        return name + " already exists. Do you want to overwrite it?\n\n"
                      "If you press Yes, your file will be overwritten.";
    }
};

// The real window's download socket gives a file up once the camera has sent nothing for 30
// seconds (out of Wi-Fi range: neither bytes nor a close come), and not before; the camera pages
// keep their unlimited wait. Reading the configured value alone passed with a limit that never
// reached the socket.
TEST_F(ImportFailure, DownloadSocketGivesUpAfterThirtySecondsOfSilence) {
    constexpr auto kLimit = 30s;
    replyOf("GOPR0002.MP4").stallAfter = 400 * 1024;
    auto window = openListed();
    for (HTTPSocket* page : {&window->TCPSocket1(), &window->TCPSocket3(), &window->TCPSocket4()}) {
        EXPECT_EQ(page->inactivityLimit(), 0ms);
    }
    applyChangedReplies();
    // The last piece and the giving up, as the window's handlers of the socket see them.
    Clock::time_point lastPiece;
    std::optional<Clock::time_point> gaveUp;
    testing_seam::setHandlerInterceptor([&](std::string_view handler) {
        if (handler == "TCPSocket2_ReceiveProgress") {
            lastPiece = Clock::now();
        } else if (handler == "TCPSocket2_Error" && !gaveUp) {
            gaveUp = Clock::now();
        }
        return true;
    });
    select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
    clickImport(*window);

    ASSERT_TRUE(waitForLine("GOPR0002.MP4 failed: connection lost", kLimit + 90s)) << fileLine();
    ASSERT_TRUE(gaveUp);
    // A piece is heard a moment before its progress event reports it; the second spared covers
    // that moment on a loaded machine, not a limit counted from elsewhere.
    EXPECT_GE(*gaveUp - lastPiece, kLimit - 1s) << "given up before the limit";
    runPostedEvents();
    expectFailureShown("GOPR0002.MP4 failed: connection lost", "silent camera");
    const std::uintmax_t held = 400 * 1024 - (replyOf("GOPR0002.MP4").bytes(false).size() -
                                              file("GOPR0002.MP4").bytes.size());
    EXPECT_EQ(std::filesystem::file_size(imported("GOPR0002.MP4")), held) << "the part is kept";
    EXPECT_FALSE(window->TCPSocket2().IsBusy());
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0) << "the next file is not started";
}

// Each way a file can fail shows in the file line, which names the file and says why; the import
// stops there, with Cancel Import as the way out, and the next file is not started.
TEST_F(ImportFailure, FailedFileIsNamedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void()> prepare; // after the listing, before the import
        std::string line;
        bool partKept; // something is left under the file's name
    };
    const auto answer = [this](std::function<void(FakeReply&)> change) {
        return [this, change] {
            m_changed.clear();
            change(replyOf("GOPR0002.MP4"));
            applyChangedReplies();
        };
    };
    testing_seam::setDownloadInactivityLimit(kSilence);
    // A stall is never released: the client's own close ends the held connection.
    const Case cases[] = {
        // Out of Wi-Fi range: no byte and no close any more.
        {"camera silent in the middle of the file",
         answer([](FakeReply& r) { r.stallAfter = 200 * 1024; }),
         "GOPR0002.MP4 failed: connection lost", true},
        {"camera silent before its answer", answer([](FakeReply& r) { r.stallAfter = 0; }),
         "GOPR0002.MP4 failed: connection lost", true},
        {"connection reset in the middle of the file", answer([](FakeReply& r) {
             r.closeAfter = 200 * 1024;
             r.reset = true;
         }),
         "GOPR0002.MP4 failed: connection lost", true},
        // Without a length the reset is all that tells the file from a whole one.
        {"connection reset in a file without a length", answer([](FakeReply& r) {
             r.withLength = false;
             r.closeAfter = 200 * 1024;
             r.reset = true;
         }),
         "GOPR0002.MP4 failed: connection lost", true},
        // The error page is not kept under the media file's name.
        {"camera answers 404", answer([](FakeReply& r) {
             r = FakeCamera::notFoundPage("/videos/DCIM/100GOPRO/GOPR0002.MP4");
         }),
         "GOPR0002.MP4 failed: camera error 404", false},
        {"camera answers 500", answer([](FakeReply& r) {
             r.statusLine = "HTTP/1.0 500 Internal Server Error";
             r.body = "<html>500</html>";
         }),
         "GOPR0002.MP4 failed: camera error 500", false},
        // The user answered Yes to overwriting what turns out to be a folder.
        {"a folder in the way of the file",
         [this] {
             fs::create_directory(imported("GOPR0002.MP4"));
             m_desktop->answers = {Desktop::kAnswerYes};
         },
         "GOPR0002.MP4 failed: cannot write file", true},
        // The last row: the camera stays gone.
        {"camera gone: connection refused", [this] { m_camera.stop(); },
         "GOPR0002.MP4 failed: connection lost", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(destination());
        fs::create_directory(destination());
        auto window = openListed();
        c.prepare();
        const int getsBefore = getsOf("GOPR0002.MP4");
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
        clickImport(*window);
        ASSERT_TRUE(waitForLine(c.line)) << c.name << ": " << fileLine();
        runPostedEvents();
        expectFailureShown(c.line, c.name);
        EXPECT_FALSE(importEnabled(*window)) << c.name;
        EXPECT_FALSE(window->TCPSocket2().IsBusy()) << c.name;
        EXPECT_EQ(getsOf("GOPR0003.JPG"), 0) << c.name << ": the next file is not started";
        EXPECT_LE(getsOf("GOPR0002.MP4") - getsBefore, 1) << c.name;
        EXPECT_EQ(exists(imported("GOPR0002.MP4")), c.partKept) << c.name;
        EXPECT_FALSE(exists(imported("GOPR0003.JPG"))) << c.name;

        clickCancelImport();
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_TRUE(importEnabled(*window)) << c.name;
        EXPECT_EQ(window->Listbox2().ListCount(), 0) << c.name;
        EXPECT_EQ(window->Listbox3().ListCount(), 0) << c.name;
    }
}

// A silent camera is given up after the limit of silence, not before, and a progress window
// closed meanwhile comes back to say so, with Cancel Import: the Import button is not lost.
TEST_F(ImportFailure, SilentCameraWithTheProgressWindowClosed) {
    testing_seam::setDownloadInactivityLimit(kSilence);
    replyOf("GOPR0002.MP4").stallAfter = 400 * 1024;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
    clickImport(*window);
    const std::string part = imported("GOPR0002.MP4");
    const std::uintmax_t held = 400 * 1024 - (replyOf("GOPR0002.MP4").bytes(false).size() -
                                              file("GOPR0002.MP4").bytes.size());
    ASSERT_TRUE(waitFor([&] { return exists(part) && fs::file_size(part) == held; }));
    const auto silentFrom = Clock::now();
    ASSERT_NO_FATAL_FAILURE(closeProgressWindowByItsCloseBox());
    EXPECT_FALSE(progressWindow());

    ASSERT_TRUE(waitForLine("GOPR0002.MP4 failed: connection lost")) << fileLine();
    EXPECT_GE(Clock::now() - silentFrom, kSilence - 50ms) << "given up before the limit";
    auto fresh = progressWindow();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Title(), "Untitled") << "a fresh window";
    fresh.reset();
    expectFailureShown("GOPR0002.MP4 failed: connection lost", "fresh window");
    EXPECT_EQ(fs::file_size(part), held) << "the part that came stays";
    EXPECT_FALSE(importEnabled(*window));

    clickCancelImport();
    EXPECT_FALSE(progressWindow());
    EXPECT_TRUE(importEnabled(*window));
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0);
}

// A progress window closed by its close box during an import comes back at the chain's next
// event with Cancel Import, and Cancel Import in it stops the import.
TEST_F(ImportFailure, ProgressWindowClosedMidImportComesBackWithCancelImport) {
    // About forty pieces a tenth of a second apart: the file is still on its way when the
    // window comes back.
    replyOf("GOPR0002.MP4").delayBetweenPieces = 100ms;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] {
        auto progress = progressWindow();
        return progress && progress->ProgressBar1().Visible();
    }));
    ASSERT_NO_FATAL_FAILURE(closeProgressWindowByItsCloseBox());
    EXPECT_FALSE(progressWindow());

    // The next progress event brings the window back.
    ASSERT_TRUE(waitFor([&] { return progressWindow() != nullptr; }));
    EXPECT_EQ(window->Listbox3().Cell(0, 0), m_camera.url(kFolder + std::string("GOPR0002.MP4")))
        << "still the first file";
    auto fresh = progressWindow();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->CancelIPB().Visible()) << "an import in progress can always be stopped";
    fresh.reset();
    clickCancelImport();
    EXPECT_FALSE(progressWindow());
    EXPECT_TRUE(importEnabled(*window));
    EXPECT_EQ(window->Listbox2().ListCount(), 0);
    EXPECT_EQ(window->Listbox3().ListCount(), 0);
    EXPECT_FALSE(window->TCPSocket2().IsBusy());
    EXPECT_LT(fs::file_size(imported("GOPR0002.MP4")), file("GOPR0002.MP4").bytes.size());
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0);
}

// A destination saved in Settings during the import that leads nowhere (a typing error): the
// next file cannot be created there, which the line says; nothing makes the folder.
TEST_F(ImportFailure, DestinationSavedMidImportThatCannotBeWritten) {
    replyOf("GOPR0001.JPG").stallAfter = 100 * 1024;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0001.JPG") == 1; }));
    const std::string typo = (m_home.path() / "Picturs").string();
    saveDestinationInSettings(*window, typo);
    m_camera.release();
    ASSERT_TRUE(waitForLine("GOPR0003.JPG failed: cannot write file"));
    expectFailureShown("GOPR0003.JPG failed: cannot write file", "nowhere");
    expectImportedWhole("GOPR0001.JPG");
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0) << "no request for a file that cannot be written";
    EXPECT_FALSE(exists(typo));
    clickCancelImport();
    EXPECT_TRUE(importEnabled(*window));
}

// A destination folder that is not there, or is a file, gets the save-location message at the
// import start, as an empty one does: nothing is queued, started or created.
TEST_F(ImportFailure, DestinationThatIsNoFolderStopsTheImportStart) {
    const std::string notes = (m_home.path() / "notes.txt").string();
    writeBytes(notes, "not a folder");
    const struct {
        const char* name;
        std::string destination;
    } cases[] = {
        {"a folder that does not exist", (m_home.path() / "Gone" / "Pictures").string()},
        {"a file, not a folder", notes},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        m_desktop->calls.clear();
        window->ImportLTF().setText(c.destination);
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
        ASSERT_TRUE(importEnabled(*window)) << c.name;
        clickImport(*window);
        EXPECT_EQ(importMessages(), std::vector<std::string>{kSaveLocationMessage}) << c.name;
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_EQ(window->Listbox2().ListCount(), 0) << c.name;
        EXPECT_FALSE(window->TCPSocket2().IsBusy()) << c.name;
        EXPECT_EQ(mediaGets(), 0) << c.name;
        EXPECT_FALSE(importEnabled(*window)) << c.name;
    }
    EXPECT_FALSE(exists((m_home.path() / "Gone").string())) << "nothing created";
    EXPECT_EQ(contentOf(notes), "not a folder");
}

// A destination saved in Settings while the import runs takes the files started after it; a file
// of the same name there was never asked about, and is asked about before its download starts.
TEST_F(ImportFailure, DestinationChangedMidImportAsksBeforeOverwriting) {
    struct Case {
        const char* name;
        std::string sameName;     // the file the other folder already holds
        bool inFirstFolderToo;    // and the first folder, answered Yes at the import start
        std::vector<int> answers; // to every overwrite question, in order
        int asked;
        std::vector<std::string> intoOther; // the files the camera's bytes reach in Other
        bool cancelled;
    };
    const Case cases[] = {
        {"Yes overwrites",
         "GOPR0003.JPG",
         false,
         {Desktop::kAnswerYes},
         1,
         {"GOPR0003.JPG", "GP010002.MP4"},
         false},
        {"No goes on with the next file",
         "GOPR0003.JPG",
         false,
         {Desktop::kAnswerNo},
         1,
         {"GP010002.MP4"},
         false},
        {"No to the last file finishes the import",
         "GP010002.MP4",
         false,
         {Desktop::kAnswerNo},
         1,
         {"GOPR0003.JPG"},
         false},
        {"Cancel stops the import", "GOPR0003.JPG", false, {Desktop::kAnswerCancel}, 1, {}, true},
        // The Yes given at the import start was for the first folder only.
        {"Yes for the first folder is asked again for the other",
         "GOPR0003.JPG",
         true,
         {Desktop::kAnswerYes, Desktop::kAnswerNo},
         2,
         {"GP010002.MP4"},
         false},
    };
    const fs::path other = m_home.path() / "Other";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(destination());
        fs::create_directory(destination());
        fs::remove_all(other);
        fs::create_directory(other);
        writeBytes((other / c.sameName).string(), "the user's own " + c.sameName);
        if (c.inFirstFolderToo) {
            writeBytes(imported(c.sameName), "the user's first " + c.sameName);
        }
        m_desktop->calls.clear();
        m_desktop->answers.assign(c.answers.begin(), c.answers.end());
        auto window = openListed();
        window->ImportLTF().setText(destination());
        m_changed.clear();
        replyOf("GOPR0001.JPG").stallAfter = 100 * 1024;
        applyChangedReplies();
        const int getsBefore = mediaGets();
        const int firstBefore = getsOf("GOPR0001.JPG");

        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0003.JPG", "GP010002.MP4"});
        clickImport(*window);
        ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0001.JPG") > firstBefore; })) << c.name;
        saveDestinationInSettings(*window, other.string());
        m_camera.release();

        if (c.cancelled) {
            ASSERT_TRUE(waitFor([&] { return !progressWindow() && importEnabled(*window); }))
                << c.name;
            EXPECT_EQ(window->Listbox2().ListCount(), 0) << c.name << ": as Cancel Import";
            EXPECT_EQ(window->Listbox3().ListCount(), 0) << c.name;
            EXPECT_FALSE(window->TCPSocket2().IsBusy()) << c.name;
        } else {
            ASSERT_TRUE(waitForFinish(*window)) << c.name;
        }
        const auto asked = questions();
        ASSERT_EQ(static_cast<int>(asked.size()), c.asked) << c.name;
        EXPECT_EQ(asked.back().text, question(c.sameName)) << c.name;
        EXPECT_EQ(asked.back().buttons, 35) << c.name;
        EXPECT_EQ(asked.back().title, "") << c.name;

        expectImportedWhole("GOPR0001.JPG", std::string(c.name) + ": ");
        for (const std::string name : {"GOPR0003.JPG", "GP010002.MP4"}) {
            const std::string there = (other / name).string();
            const bool reached =
                std::find(c.intoOther.begin(), c.intoOther.end(), name) != c.intoOther.end();
            if (reached) {
                EXPECT_EQ(sha256(contentOf(there)), sha256(file(name).bytes)) << c.name << name;
            } else if (name == c.sameName) {
                EXPECT_EQ(contentOf(there), "the user's own " + name) << c.name << ": kept";
            } else {
                EXPECT_FALSE(exists(there)) << c.name << name;
            }
        }
        EXPECT_EQ(mediaGets() - getsBefore, 1 + static_cast<int>(c.intoOther.size())) << c.name;
        if (c.inFirstFolderToo) {
            EXPECT_EQ(contentOf(imported(c.sameName)), "the user's first " + c.sameName)
                << c.name << ": the first folder is no longer the destination";
        }
        m_camera.holdAgain();
    }
}

// The chain's completion test goes by the length the download itself was read by, and the
// listing reads its sizes the same way: a length written with an exponent is its leading digits
// to all three, and no conversion overflows. Read apart, the completion test took "5e3" for 5000
// bytes and stalled on a file that had come as the camera described it.
TEST_F(ImportFailure, CompletionTestReadsTheLengthTheDownloadWentBy) {
    const struct {
        const char* name;
        const char* length;
        std::size_t bytes; // what the answer's length lets in
    } cases[] = {
        {"GOPR0003.JPG", "1e30", 1},
        {"GP010002.MP4", "5e3", 5},
    };
    for (const auto& c : cases) {
        FakeReply& odd = replyOf(c.name);
        odd.withLength = false;
        odd.headers.push_back({"Content-Length", c.length});
    }
    // The listing's header requests get the same answers.
    applyChangedReplies();
    auto window = openListed();
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG", "GP010002.MP4"});
    clickImport(*window);
    ASSERT_TRUE(waitForFinish(*window));
    expectImportedWhole("GOPR0001.JPG");
    for (const auto& c : cases) {
        EXPECT_EQ(contentOf(imported(c.name)), file(c.name).bytes.substr(0, c.bytes)) << c.length;
    }
}

} // namespace
