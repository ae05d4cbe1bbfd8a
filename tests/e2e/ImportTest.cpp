// Importing, end to end: the real main window lists a fake camera's folder through real sockets,
// rows are selected, the import starts, and the files arrive in a temporary destination folder
// by the download chain, with the import progress window and the overwrite question on the way.
#include "ImportFixture.h"

#include "platform/net/HTTPSocket.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WindowPrivate.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::vector<CameraFile> kCamera = {
    {"GOPR0001.JPG", 300 * 1024 + 7, 1452002587, {}},  // Tue, 05 Jan 2016 14:03:07
    {"GOPR0002.MP4", 1200 * 1024 + 1, 1469094330, {}}, // Thu, 21 Jul 2016 09:45:30
    {"GOPR0003.JPG", 90 * 1024, 1457999999, {}},       // Mon, 14 Mar 2016 23:59:59
    {"GP010002.MP4", 700 * 1024 + 13, 1451520001, {}}, // Thu, 31 Dec 2015 00:00:01
};

class Import : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        serveCamera(kCamera);
    }

    std::vector<std::vector<std::string>> rowsOf(const Listbox& list) const {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < list.ListCount(); ++row) {
            rows.push_back({list.Cell(row, 0), list.Cell(row, 1)});
        }
        return rows;
    }

    std::vector<std::string> queueRow(ostrel& window, const std::string& name) const {
        const Listbox& list = window.Listbox1();
        for (int row = 0; row < list.ListCount(); ++row) {
            if (list.Cell(row, 0) == name) {
                return {m_camera.url(kFolder + name), list.Cell(row, 2)};
            }
        }
        return {};
    }

    std::set<std::string> destinationNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(destination())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(Import, SelectedFilesArriveWholeWithTheCamerasDatesInListOrder) {
    auto window = openListed();
    select(*window, {"GP010002.MP4", "GOPR0001.JPG", "GOPR0002.MP4"});
    clickImport(*window);

    auto progress = progressWindow();
    ASSERT_TRUE(progress) << "shown by the import start";
    EXPECT_TRUE(progress->CancelIPB().Visible());
    EXPECT_EQ(progress->DFlbl().Text(), "Importing GOPR0001.JPG...");
    EXPECT_FALSE(importEnabled(*window));
    progress.reset();

    ASSERT_TRUE(waitForFinish(*window));
    for (const char* name : {"GOPR0001.JPG", "GOPR0002.MP4", "GP010002.MP4"}) {
        expectImportedWhole(name);
    }
    EXPECT_EQ(destinationNames(),
              (std::set<std::string>{"GOPR0001.JPG", "GOPR0002.MP4", "GP010002.MP4"}))
        << "the unselected file stays on the camera";
    const std::vector<std::vector<std::string>> queue = {queueRow(*window, "GOPR0001.JPG"),
                                                         queueRow(*window, "GOPR0002.MP4"),
                                                         queueRow(*window, "GP010002.MP4")};
    EXPECT_EQ(rowsOf(window->Listbox2()), queue) << "the queue keeps its rows after the last file";
    EXPECT_EQ(rowsOf(window->Listbox3()), std::vector<std::vector<std::string>>{queue.back()});
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0);
}

// Rows picked by clicks on the list, then the Import button.
TEST_F(Import, RowsPickedByClicksThenImport) {
    auto window = openListed();
    EXPECT_FALSE(importEnabled(*window));
    clickRows(*window, {"GP010002.MP4", "GOPR0001.JPG"});
    ASSERT_TRUE(importEnabled(*window)) << "enabled by the selection handling";
    clickImport(*window);
    ASSERT_TRUE(waitForFinish(*window));
    EXPECT_EQ(destinationNames(), (std::set<std::string>{"GOPR0001.JPG", "GP010002.MP4"}));
    expectImportedWhole("GOPR0001.JPG");
    expectImportedWhole("GP010002.MP4");
}

// The selection commands, then the Import button, all by clicks on the toolbar.
TEST_F(Import, SelectionCommandThenImport) {
    const struct {
        const char* name;
        std::shared_ptr<ToolButton> Toolbar1::*command;
        std::set<std::string> imported;
    } cases[] = {
        {"Select All",
         &Toolbar1::SelectAll,
         {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG", "GP010002.MP4"}},
        {"JPG Only", &Toolbar1::JPGonly, {"GOPR0001.JPG", "GOPR0003.JPG"}},
        {"MP4 Only", &Toolbar1::MP4only, {"GOPR0002.MP4", "GP010002.MP4"}},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(destination())) {
            fs::remove(entry.path());
        }
        clickToolItem(*window, window->Toolbar11().SelectNone);
        clickToolItem(*window, window->Toolbar11().*c.command);
        runPostedEvents();
        clickImport(*window);
        ASSERT_TRUE(waitForFinish(*window)) << c.name;
        EXPECT_EQ(destinationNames(), c.imported) << c.name;
        for (const std::string& name : c.imported) {
            expectImportedWhole(name, std::string(c.name) + ": ");
        }
        EXPECT_TRUE(importMessages().empty()) << c.name;
    }
}

// The queue follows the rows as the list shows them, after the user's sort, not the order of
// the listing or of the clicks.
TEST_F(Import, QueueFollowsTheListsOrderOnScreen) {
    auto window = openListed();
    window->Listbox1().Sort(0, -1);
    select(*window, {"GOPR0001.JPG", "GP010002.MP4", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitForFinish(*window));
    const std::vector<std::vector<std::string>> queue = {queueRow(*window, "GP010002.MP4"),
                                                         queueRow(*window, "GOPR0003.JPG"),
                                                         queueRow(*window, "GOPR0001.JPG")};
    EXPECT_EQ(rowsOf(window->Listbox2()), queue);
    std::vector<std::string> gets;
    for (const std::string& request : m_camera.requests()) {
        if (request.rfind("GET /videos/DCIM/100GOPRO/G", 0) == 0) {
            gets.push_back(request.substr(26, 12));
        }
    }
    EXPECT_EQ(gets, (std::vector<std::string>{"GP010002.MP4", "GOPR0003.JPG", "GOPR0001.JPG"}));
}

TEST_F(Import, OverwriteQuestionAndItsThreeAnswers) {
    struct Case {
        const char* name;
        std::vector<int> answers; // for GOPR0001.JPG, then GOPR0002.MP4
        std::set<std::string> downloaded;
        int questions;
        bool windowShown;
    } const cases[] = {
        {"Yes to both", {6, 6}, {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG"}, 2, true},
        {"No to the first", {7, 6}, {"GOPR0002.MP4", "GOPR0003.JPG"}, 2, true},
        {"No to both", {7, 7}, {"GOPR0003.JPG"}, 2, true},
        {"Yes, then Cancel", {6, 2}, {}, 2, false},
        {"Cancel at once", {2}, {}, 1, false},
    };
    auto window = openListed();
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(destination())) {
            fs::remove(entry.path());
        }
        writeBytes(imported("GOPR0001.JPG"), "the user's own GOPR0001");
        writeBytes(imported("GOPR0002.MP4"), "the user's own GOPR0002");
        m_desktop->calls.clear();
        m_desktop->answers.assign(c.answers.begin(), c.answers.end());
        const int getsBefore = mediaGets();
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG"});
        clickImport(*window);
        // Read before the chain runs: its end enables Import whatever the answers were.
        const bool importEnabledAfterTheQuestions = importEnabled(*window);

        std::vector<ScriptedDesktop::Call> boxes;
        for (const auto& box : m_desktop->callsOf("MsgBox")) {
            if (box.text.find(" already exists.") != std::string::npos) {
                boxes.push_back(box);
            }
        }
        ASSERT_EQ(static_cast<int>(boxes.size()), c.questions) << c.name;
        EXPECT_EQ(boxes[0].text, "GOPR0001.JPG already exists. Do you want to overwrite it?\n\n"
                                 "If you press Yes, your file will be overwritten.")
            << c.name;
        EXPECT_EQ(boxes[0].buttons, 35) << c.name;
        EXPECT_EQ(boxes[0].title, "") << c.name;
        EXPECT_EQ(progressWindow() != nullptr, c.windowShown) << c.name;
        if (c.windowShown) {
            ASSERT_TRUE(waitForFinish(*window)) << c.name;
        } else {
            EXPECT_TRUE(importEnabled(*window)) << c.name << ": Cancel enables Import";
            EXPECT_EQ(window->Listbox3().ListCount(), 0) << c.name;
            EXPECT_EQ(window->Listbox2().ListCount(), c.answers[0] == 6 ? 1 : 0)
                << c.name << ": rows queued before the Cancel stay";
        }
        for (const char* name : {"GOPR0001.JPG", "GOPR0002.MP4", "GOPR0003.JPG"}) {
            if (c.downloaded.count(name)) {
                expectImportedWhole(name, std::string(c.name) + ": ");
            } else if (std::string(name) != "GOPR0003.JPG") {
                EXPECT_EQ(contentOf(imported(name)).rfind("the user's own", 0), 0u)
                    << c.name << ": " << name << " kept";
            } else {
                EXPECT_FALSE(exists(imported(name))) << c.name;
            }
        }
        EXPECT_EQ(mediaGets() - getsBefore, static_cast<int>(c.downloaded.size())) << c.name;
        if (c.answers[0] == 7) {
            EXPECT_TRUE(importEnabledAfterTheQuestions)
                << c.name << ": a No enables Import at once";
        }
    }
}

TEST_F(Import, NothingSelectedImportsNothing) {
    struct Case {
        const char* name;
        std::string destination; // "-" keeps the one from the settings file
        std::vector<std::string> messages;
    } const cases[] = {
        {"destination valid", "-", {}},
        // Every row's destination is looked up before its selection is tested.
        {"destination empty", "", {kSaveLocationMessage}},
    };
    auto window = openListed();
    for (const Case& c : cases) {
        m_desktop->calls.clear();
        if (c.destination != "-") {
            window->ImportLTF().setText(c.destination);
        }
        // A selection made and undone leaves the button enabled: no writer turns it off.
        window->Toolbar11().Import->setEnabled(true);
        clickImport(*window);
        EXPECT_EQ(importMessages(), c.messages) << c.name;
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_EQ(window->Listbox2().ListCount(), 0) << c.name;
        EXPECT_FALSE(importEnabled(*window)) << c.name;
    }
}

TEST_F(Import, EmptyMediaListAsksNothing) {
    serveCamera({});
    auto window = openListed();
    ASSERT_TRUE(waitFor([&] { return window->TNFlbl().Text() != ""; }));
    window->ImportLTF().setText("");
    clickToolItem(*window, window->Toolbar11().SelectAll); // enables Import, also for no rows
    clickImport(*window);
    EXPECT_TRUE(importMessages().empty());
    EXPECT_FALSE(progressWindow());
    EXPECT_FALSE(importEnabled(*window));
}

TEST_F(Import, DestinationWithoutAFolderShowsTheSaveLocationMessageOnce) {
    const struct {
        const char* name;
        std::string destination;
    } cases[] = {
        {"empty", ""},
        {"a path the platform cannot take", std::string("/tmp/a\0b", 8)},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        m_desktop->calls.clear();
        window->ImportLTF().setText(c.destination);
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
        clickImport(*window);
        EXPECT_EQ(importMessages(), std::vector<std::string>{kSaveLocationMessage}) << c.name;
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_EQ(window->Listbox2().ListCount(), 0) << c.name;
        EXPECT_FALSE(importEnabled(*window)) << c.name;
        EXPECT_EQ(getsOf("GOPR0001.JPG"), 0) << c.name;
    }
}

TEST_F(Import, CancelImportMidFileKeepsThePartAndEmptiesTheLists) {
    replyOf("GOPR0002.MP4").stallAfter = 400 * 1024;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] {
        auto progress = progressWindow();
        return progress && progress->ProgressBar1().Visible() &&
               progress->ProgressBar1().Value() >= 30;
    }));
    auto progress = progressWindow();
    EXPECT_TRUE(progress->IPlbl().Visible());
    EXPECT_EQ(progress->IPlbl().Text(), "Import Progress");
    progress.reset();

    clickCancelImport();
    EXPECT_FALSE(progressWindow());
    EXPECT_EQ(window->Listbox2().ListCount(), 0);
    EXPECT_EQ(window->Listbox3().ListCount(), 0);
    EXPECT_TRUE(importEnabled(*window));
    ASSERT_TRUE(m_camera.waitForClosedConnections(1, std::chrono::seconds(5)));
    m_camera.release();
    const auto requests = m_camera.requests().size();
    runPostedEvents();
    EXPECT_EQ(m_camera.requests().size(), requests) << "the chain went no further";
    EXPECT_EQ(getsOf("GOPR0003.JPG"), 0);

    // The part that arrived stays, stamped with the camera's date.
    const std::string part = imported("GOPR0002.MP4");
    const auto size = fs::file_size(part);
    EXPECT_GT(size, 0u);
    EXPECT_LT(size, file("GOPR0002.MP4").bytes.size());
    EXPECT_EQ(GetFolderItem(part)->CreationDate(),
              parseCameraDateText(cameraDateText(httpDate(file("GOPR0002.MP4").modified))));

    // A new import of the same selection asks before overwriting the part.
    m_desktop->answers = {7};
    clickImport(*window);
    ASSERT_EQ(importMessages().size(), 1u);
    EXPECT_EQ(importMessages()[0].rfind("GOPR0002.MP4 already exists.", 0), 0u);
    ASSERT_TRUE(waitForFinish(*window));
    expectImportedWhole("GOPR0003.JPG");
}

// The chain's states when a file does not arrive whole: the caption and the bar hidden, the file
// line saying which file failed and why, Cancel Import, the window open, Import disabled, the
// next file not started.
TEST_F(Import, FileThatDoesNotArriveWholeStallsTheChain) {
    struct Case {
        const char* name;
        std::function<void(FakeReply&)> answer;
        bool partKept;
        std::string line;
    } const cases[] = {
        {"camera closes early", [](FakeReply& r) { r.closeAfter = 200 * 1024; }, true,
         "GOPR0002.MP4 failed: connection lost"},
        // Without a length the camera's close ends the answer, also halfway through the file.
        {"no Content-Length, camera closes early",
         [](FakeReply& r) {
             r.withLength = false;
             r.closeAfter = 200 * 1024;
         },
         true, "GOPR0002.MP4 failed: shorter than listed"},
        // An error page does not count as the file, and is not left under its name.
        {"404 page",
         [](FakeReply& r) {
             r = FakeCamera::notFoundPage("/videos/DCIM/100GOPRO/GOPR0002.MP4");
             r.withLength = true;
         },
         false, "GOPR0002.MP4 failed: camera error 404"},
        {"404 page without a length",
         [](FakeReply& r) { r = FakeCamera::notFoundPage("/videos/DCIM/100GOPRO/GOPR0002.MP4"); },
         false, "GOPR0002.MP4 failed: camera error 404"},
    };
    auto window = openListed();
    for (const Case& c : cases) {
        if (exists(imported("GOPR0002.MP4"))) {
            fs::remove(imported("GOPR0002.MP4"));
        }
        m_changed.clear();
        c.answer(replyOf("GOPR0002.MP4"));
        applyChangedReplies();
        const int getsBefore = getsOf("GOPR0002.MP4");
        window->Listbox1().setListIndex(-1);
        select(*window, {"GOPR0002.MP4", "GOPR0003.JPG"});
        clickImport(*window);
        ASSERT_TRUE(waitFor([&] {
            auto progress = progressWindow();
            return getsOf("GOPR0002.MP4") > getsBefore && progress &&
                   progress->DFlbl().Text() == c.line;
        })) << c.name;
        runPostedEvents();
        auto progress = progressWindow();
        ASSERT_TRUE(progress) << c.name;
        EXPECT_TRUE(progress->DFlbl().Visible()) << c.name;
        EXPECT_TRUE(progress->CancelIPB().Visible()) << c.name;
        EXPECT_FALSE(progress->IPlbl().Visible()) << c.name;
        EXPECT_FALSE(progress->ProgressBar1().Visible()) << c.name;
        EXPECT_EQ(progress->ProgressBar1().Maximum(), 100) << c.name;
        EXPECT_FALSE(importEnabled(*window)) << c.name;
        EXPECT_EQ(getsOf("GOPR0003.JPG"), 0) << c.name;
        EXPECT_EQ(rowsOf(window->Listbox3()),
                  std::vector<std::vector<std::string>>{queueRow(*window, "GOPR0002.MP4")})
            << c.name;
        EXPECT_EQ(exists(imported("GOPR0002.MP4")), c.partKept) << c.name;
        progress.reset();

        clickCancelImport();
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_TRUE(importEnabled(*window)) << c.name;
    }
}

// An answer without a length that brings the whole file, as the listing's size counts it, is the
// file: the chain goes on, for the import's first file as for a later one.
TEST_F(Import, FileWithoutALengthWholeAsListedGoesOn) {
    const struct {
        const char* name;
        std::vector<std::string> selected;
    } cases[] = {
        {"the first file", {"GOPR0003.JPG", "GP010002.MP4"}},
        {"a later file", {"GOPR0001.JPG", "GOPR0003.JPG"}},
    };
    replyOf("GOPR0003.JPG").withLength = false;
    auto window = openListed();
    applyChangedReplies();
    for (const auto& c : cases) {
        fs::remove_all(destination());
        fs::create_directory(destination());
        window->Listbox1().setListIndex(-1);
        select(*window, c.selected);
        clickImport(*window);
        ASSERT_TRUE(waitForFinish(*window)) << c.name << ": " << fileLine();
        for (const std::string& name : c.selected) {
            expectImportedWhole(name, std::string(c.name) + ": ");
        }
    }
}

// A camera that closes right after the header block of a later file sends no body and so no
// progress event: the bar still reads the 100 of the file before. The empty file must not count
// as imported.
TEST_F(Import, LaterFileCutRightAfterItsHeaderBlockStalls) {
    FakeReply& cut = replyOf("GOPR0003.JPG");
    cut.closeAfter = cut.bytes(false).size() - cut.body.size();
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG", "GP010002.MP4"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] {
        auto progress = progressWindow();
        return getsOf("GOPR0003.JPG") == 1 && progress &&
               progress->DFlbl().Text() == "GOPR0003.JPG failed: connection lost";
    }));
    runPostedEvents();
    expectImportedWhole("GOPR0001.JPG");
    const auto progress = progressWindow();
    ASSERT_TRUE(progress) << "the stalled import keeps its window";
    EXPECT_TRUE(progress->CancelIPB().Visible());
    EXPECT_EQ(contentOf(imported("GOPR0003.JPG")), "") << "the part, empty, is kept";
    EXPECT_EQ(getsOf("GP010002.MP4"), 0);
    EXPECT_FALSE(importEnabled(*window));
}

// A destination folder saved while the import runs receives every file started after the save.
TEST_F(Import, DestinationChangedBetweenTwoFiles) {
    replyOf("GOPR0001.JPG").stallAfter = 100 * 1024;
    auto window = openListed();
    applyChangedReplies();
    const fs::path other = m_home.path() / "Other";
    fs::create_directories(other);
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0001.JPG") == 1; }));

    // The user opens Settings, types the other folder and saves; the click returns once the
    // window has closed.
    bool saved = false;
    std::function<void()> step = [&] {
        auto settings =
            std::dynamic_pointer_cast<Settings>(window_registry::defaultInstance(typeid(Settings)));
        if (!settings ||
            QApplication::activeModalWidget() != WindowPrivate::get(settings.get())->frame.data()) {
            QTimer::singleShot(1, step);
            return;
        }
        auto* field = static_cast<QLineEdit*>(widgetOf(settings->DestLocTF()));
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(other.string()));
        QTest::mouseClick(widgetOf(settings->SaveLPB()), Qt::LeftButton);
        saved = true;
    };
    QTimer::singleShot(0, step);
    clickToolItem(*window, window->Toolbar11().Settings);
    ASSERT_TRUE(saved);
    EXPECT_EQ(window->ImportLTF().Text(), other.string());
    m_camera.release();
    ASSERT_TRUE(waitForFinish(*window));
    expectImportedWhole("GOPR0001.JPG");
    EXPECT_FALSE(exists(imported("GOPR0003.JPG")));
    EXPECT_EQ(sha256(contentOf((other / "GOPR0003.JPG").string())),
              sha256(file("GOPR0003.JPG").bytes));
}

// A name the camera supplies must never lead out of the destination folder.
TEST_F(Import, NameLeadingOutOfTheDestinationWritesNothingOutside) {
    auto window = openListed();
    const fs::path outside = m_home.path();
    const auto before = [&] {
        std::set<std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(outside)) {
            all.insert(entry.path().string());
        }
        return all;
    };
    const std::set<std::string> start = before();
    for (const std::string name : {"..", "../GOPR0001.JPG", "Pictures/../../x.JPG", "/etc/x.JPG"}) {
        m_desktop->calls.clear();
        window->Listbox1().setListIndex(-1);
        window->Listbox1().AddRow({name, "0.3", "Tue, 05 Jan 2016 14:03:07"});
        window->Listbox1().setSelected(window->Listbox1().ListCount() - 1, true);
        runPostedEvents(); // the selection handling, which enables Import
        clickImport(*window);
        EXPECT_EQ(importMessages(), std::vector<std::string>{kSaveLocationMessage}) << name;
        EXPECT_FALSE(progressWindow()) << name;
        EXPECT_FALSE(window->TCPSocket2().IsBusy()) << name;
        window->Listbox1().RemoveRow(window->Listbox1().ListCount() - 1);
    }
    EXPECT_EQ(before(), start);
}

// One download chain at a time: an import start while one runs would empty its queue and
// abandon its download. The button stays off and the click does nothing.
TEST_F(Import, ImportStartRefusedWhileAChainRuns) {
    replyOf("GOPR0001.JPG").stallAfter = 100 * 1024;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0001.JPG") == 1; }));
    const auto queue = rowsOf(window->Listbox2());
    const auto record = rowsOf(window->Listbox3());

    // What enables the Import button at other times leaves it off while the chain runs.
    clickToolItem(*window, window->Toolbar11().SelectAll);
    EXPECT_FALSE(importEnabled(*window)) << "Select All";
    window->Listbox1().setListIndex(-1);
    select(*window, {"GOPR0002.MP4"});
    EXPECT_FALSE(importEnabled(*window)) << "a selection";
    clickImport(*window);
    // An import start that comes all the same is refused.
    importStart(*window);
    EXPECT_FALSE(importEnabled(*window));
    EXPECT_EQ(rowsOf(window->Listbox2()), queue);
    EXPECT_EQ(rowsOf(window->Listbox3()), record);
    EXPECT_TRUE(importMessages().empty());

    m_camera.release();
    ASSERT_TRUE(waitForFinish(*window));
    expectImportedWhole("GOPR0001.JPG");
    expectImportedWhole("GOPR0003.JPG");
    EXPECT_EQ(getsOf("GOPR0002.MP4"), 0);
}

// A progress window closed by its close box comes back fresh at the chain's next reference:
// the chain goes on in it, with Cancel Import, so that the import can still be stopped.
TEST_F(Import, ProgressWindowClosedDuringTheImportComesBackFresh) {
    replyOf("GOPR0001.JPG").stallAfter = 100 * 1024;
    // Held until the camera stops, so the second file's window can be looked at.
    replyOf("GOPR0003.JPG").delayBeforeHeaders = std::chrono::minutes(5);
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0001.JPG", "GOPR0003.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0001.JPG") == 1; }));
    ASSERT_NO_FATAL_FAILURE(closeProgressWindowByItsCloseBox());
    EXPECT_FALSE(progressWindow());

    m_camera.release();
    ASSERT_TRUE(waitFor([&] { return getsOf("GOPR0003.JPG") == 1; }));
    auto fresh = progressWindow();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Title(), "Untitled");
    EXPECT_TRUE(fresh->CancelIPB().Visible());
    EXPECT_EQ(fresh->DFlbl().Text(), "Importing GOPR0003.JPG...");
    EXPECT_TRUE(fresh->DFlbl().Visible());
    expectImportedWhole("GOPR0001.JPG");
}

} // namespace
