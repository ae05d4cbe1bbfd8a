// The import progress window and the download chain's handlers on the real main window, each
// handler driven as its socket event would drive it.
#include "ImportFixture.h"

#include "common/ControlDescriptions.h"
#include "importer/importwLayout.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/InternetHeaders.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WindowPrivate.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

class ImportChain : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        serveCamera({{"GOPR0001.JPG", 2000, 1452002587, {}},
                     {"GOPR0002.JPG", 2000, 1452002587, {}},
                     {"GOPR0003.JPG", 2000, 1452002587, {}},
                     {"GOPR0004.JPG", 2000, 1452002587, {}}});
        countHandlerRuns();
    }

    std::string url(const std::string& name) const { return m_camera.url(kFolder + name); }

    void complete(ostrel& window, int status = 200) {
        window.TCPSocket2_DownloadComplete(window.TCPSocket2(), "", status, InternetHeaders(),
                                           imported("GOPR0001.JPG"));
    }

    std::string dateText(const std::string& name) const {
        return cameraDateText(httpDate(file(name).modified));
    }

    // The current-file record of GOPR0001.JPG as the start of one file leaves it, with the size
    // the media list gave, and the file itself as its download left it.
    void downloaded(ostrel& window, const std::string& bytes) {
        window.Listbox3().DeleteAllRows();
        window.Listbox3().AddRow({url("GOPR0001.JPG"), "Tue, 05 Jan 2016 14:03:07",
                                  std::to_string(file("GOPR0001.JPG").bytes.size())});
        writeBytes(imported("GOPR0001.JPG"), bytes);
    }
};

TEST_F(ImportChain, ProgressWindowAsItsLayoutBuildsItAndAnewAfterItCloses) {
    for (int round = 0; round < 2; ++round) {
        const std::string context = round == 0 ? "first: " : "after a close: ";
        auto progress = DefaultInstance<importw>();
        EXPECT_EQ(progress->Title(), "Untitled") << context;
        EXPECT_EQ(progress->Width(), 312) << context;
        EXPECT_EQ(progress->Height(), 116) << context;
        EXPECT_EQ(progress->MaxWidth(), 64) << context;
        EXPECT_EQ(progress->Frame(), 8) << context;
        EXPECT_FALSE(progress->ProgressBar1().Visible()) << context;
        EXPECT_FALSE(progress->IPlbl().Visible()) << context;
        EXPECT_FALSE(progress->CancelIPB().Visible()) << context;
        EXPECT_FALSE(progress->DFlbl().Visible()) << context;
        EXPECT_EQ(progress->ProgressBar1().Maximum(), 100) << context;
        EXPECT_EQ(progress->ProgressBar1().Value(), 50) << context;
        EXPECT_EQ(progress->IPlbl().Text(), "Import Progress") << context;
        EXPECT_EQ(progress->CancelIPB().Caption(), "Cancel Import") << context;
        EXPECT_EQ(progress->DFlbl().Text(), "Untitled") << context;
        EXPECT_EQ(progress->DFlbl().TextColor(), Color{0xFF0015}) << context;
        EXPECT_EQ(progress->ProgressBar1().Left(), 20) << context;
        EXPECT_EQ(progress->ProgressBar1().Top(), 37) << context;
        EXPECT_EQ(progress->ProgressBar1().Width(), 272) << context;
        EXPECT_EQ(progress->CancelIPB().Left(), 101) << context;
        EXPECT_EQ(progress->CancelIPB().Top(), 76) << context;
        EXPECT_EQ(progress->DFlbl().Top(), 52) << context;

        progress->ProgressBar1().setValue(80);
        progress->DFlbl().setText("Importing GOPR0001.JPG...");
        progress->DFlbl().setVisible(true);
        progress->CancelIPB().setVisible(true);
        progress->Close();
    }
}

// The stored maximum width (64) lies below the width: it must neither shrink the window nor
// stop it from growing.
TEST_F(ImportChain, ProgressWindowIsNeverNarrowerThanItsLayout) {
    auto progress = DefaultInstance<importw>();
    QWidget* content = WindowPrivate::get(progress.get())->content;
    EXPECT_EQ(content->width(), 312);
    EXPECT_EQ(content->minimumWidth(), 312);
    EXPECT_EQ(content->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(content->maximumHeight(), 116);
}

TEST_F(ImportChain, OnlyTheCancelButtonIsBound) {
    auto progress = DefaultInstance<importw>();
    EXPECT_TRUE(progress->CancelIPB().Action.isBound());
    EXPECT_FALSE(progress->IPlbl().MouseDown.isBound());
    EXPECT_FALSE(progress->DFlbl().MouseDown.isBound());
    progress->CancelIPB().setVisible(true);
    QTest::mouseClick(widgetOf(progress->CancelIPB()), Qt::LeftButton);
    EXPECT_EQ(m_handlerRuns["CancelIPB_Action"], 1);
}

TEST_F(ImportChain, ProgressDescriptionStoresTheMaximumBeforeTheValue) {
    std::vector<std::string_view> names;
    for (const auto& record : decodeDescription(importwLayout::ProgressBar1)) {
        names.push_back(record.name);
    }
    const auto maximum = std::find(names.begin(), names.end(), "Maximum");
    const auto value = std::find(names.begin(), names.end(), "Value");
    ASSERT_NE(maximum, names.end());
    ASSERT_NE(value, names.end());
    EXPECT_LT(maximum, value);
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(decodeDescription(importwLayout::DFlbl).size(), 32u) << "a label with TabStop";
}

TEST_F(ImportChain, ConnectedShowsTheCaptionAndTheBar) {
    auto window = openListed();
    window->TCPSocket2_Connected(window->TCPSocket2());
    auto progress = progressWindow();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->IPlbl().Visible());
    EXPECT_TRUE(progress->ProgressBar1().Visible());
    EXPECT_FALSE(progress->CancelIPB().Visible());
    EXPECT_FALSE(progress->DFlbl().Visible());
}

TEST_F(ImportChain, ProgressSetsTheWholePercentage) {
    const struct {
        const char* name;
        std::int64_t received;
        std::int64_t total;
        int maximum;
        int value;
    } cases[] = {
        {"nothing yet", 0, 1000, 100, 0},
        {"290 of 1000", 290, 1000, 100, 28},
        {"999 of 1000", 999, 1000, 100, 99},
        {"all of it", 1000, 1000, 100, 100},
        {"no length: the scale goes, the value stays", 500, 0, 0, 37},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        DefaultInstance<importw>()->ProgressBar1().setValue(37);
        window->TCPSocket2_ReceiveProgress(window->TCPSocket2(), c.received, c.total, "piece");
        EXPECT_EQ(DefaultInstance<importw>()->ProgressBar1().Maximum(), c.maximum) << c.name;
        EXPECT_EQ(DefaultInstance<importw>()->ProgressBar1().Value(), c.value) << c.name;
        DefaultInstance<importw>()->ProgressBar1().setMaximum(100);
    }
}

// The chain finds its place by the last queue row equal to the record: the rows of U2 and of the
// second U1 are passed over, and the row after the last U1 starts, its bar back at nothing.
TEST_F(ImportChain, CompletionOfAWholeFileStartsTheRowAfterTheLastOneEqualToTheRecord) {
    auto window = openListed();
    for (const char* name : {"GOPR0001.JPG", "GOPR0002.JPG", "GOPR0001.JPG", "GOPR0004.JPG"}) {
        window->Listbox2().AddRow({url(name), "Tue, 05 Jan 2016 14:03:07", "", "2000"});
    }
    downloaded(*window, file("GOPR0001.JPG").bytes);
    auto progress = DefaultInstance<importw>();
    progress->CancelIPB().setVisible(true);
    progress->ProgressBar1().setValue(100);
    progress->ProgressBar1().setMaximum(0);
    progress.reset();
    // The file name comes from the queued URL, whatever folder the chooser shows by now.
    window->ComboBox1().setText("101GOPRO");

    complete(*window);
    progress = progressWindow();
    ASSERT_TRUE(progress);
    EXPECT_EQ(window->Listbox3().ListCount(), 1);
    EXPECT_EQ(window->Listbox3().Cell(0, 0), url("GOPR0004.JPG"));
    EXPECT_EQ(window->Listbox3().Cell(0, 2), "2000") << "the size its download is held to";
    EXPECT_EQ(progress->DFlbl().Text(), "Importing GOPR0004.JPG...");
    EXPECT_TRUE(progress->DFlbl().Visible());
    EXPECT_FALSE(progress->IPlbl().Visible()) << "until the next file's connection";
    EXPECT_FALSE(progress->ProgressBar1().Visible());
    EXPECT_EQ(progress->ProgressBar1().Maximum(), 100);
    // The 100 of the file before would otherwise stand for a file that has not begun.
    EXPECT_EQ(progress->ProgressBar1().Value(), 0) << "the next file starts from nothing";
    EXPECT_TRUE(progress->CancelIPB().Visible());
    EXPECT_TRUE(window->TCPSocket2().IsBusy());
    ASSERT_TRUE(waitForFinish(*window));
    expectImportedWhole("GOPR0004.JPG");
    EXPECT_EQ(getsOf("GOPR0004.JPG"), 1);
}

// The bar shows progress and decides nothing: a file whole as listed goes on at any value, and
// one that is not stops the chain at a bar of 100, the value a file before would have left.
TEST_F(ImportChain, CompletionGoesByTheFileNotByTheBar) {
    const std::string whole = file("GOPR0001.JPG").bytes;
    const struct {
        const char* name;
        int value; // -1: a fresh window's stored 50
        int status;
        std::optional<std::string> bytes; // none: no file left in the destination folder
        const char* line;                 // nullptr: the next file starts
    } cases[] = {
        // Until a row goes on, the socket has carried no answer whose length would count.
        {"short at 100", 100, 200, whole.substr(0, 1000),
         "GOPR0001.JPG failed: shorter than listed"},
        {"gone at 100", 100, 200, std::nullopt, "GOPR0001.JPG failed: cannot write file"},
        {"an error page at 100", 100, 404, whole, "GOPR0001.JPG failed: camera error 404"},
        {"whole at 57 percent", 57, 200, whole, nullptr},
        {"whole in a fresh window", -1, 200, whole, nullptr},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        window->Listbox2().DeleteAllRows();
        for (const char* name : {"GOPR0001.JPG", "GOPR0002.JPG"}) {
            window->Listbox2().AddRow({url(name), dateText(name), "", "2000"});
        }
        std::filesystem::remove(imported("GOPR0002.JPG")); // asked about before an overwrite
        downloaded(*window, c.bytes.value_or(""));
        if (!c.bytes) {
            std::filesystem::remove(imported("GOPR0001.JPG"));
        }
        auto progress = DefaultInstance<importw>();
        if (c.value >= 0) {
            progress->ProgressBar1().setValue(c.value);
            progress->CancelIPB().setVisible(true);
        }
        progress->IPlbl().setVisible(true);
        progress->ProgressBar1().setVisible(true);
        progress->DFlbl().setVisible(true);
        complete(*window, c.status);
        EXPECT_TRUE(progressWindow()) << c.name << ": still open";
        EXPECT_FALSE(progress->IPlbl().Visible()) << c.name;
        EXPECT_FALSE(progress->ProgressBar1().Visible()) << c.name;
        EXPECT_TRUE(progress->DFlbl().Visible()) << c.name;
        EXPECT_TRUE(progress->CancelIPB().Visible()) << c.name << ": the way out";
        EXPECT_FALSE(importEnabled(*window)) << c.name;
        if (c.line) {
            EXPECT_EQ(progress->DFlbl().Text(), c.line) << c.name;
            EXPECT_FALSE(window->TCPSocket2().IsBusy()) << c.name << ": nothing new started";
            EXPECT_EQ(window->Listbox3().Cell(0, 0), url("GOPR0001.JPG")) << c.name;
        } else {
            EXPECT_EQ(progress->DFlbl().Text(), "Importing GOPR0002.JPG...") << c.name;
            EXPECT_EQ(window->Listbox3().Cell(0, 0), url("GOPR0002.JPG")) << c.name;
            progress.reset();
            ASSERT_TRUE(waitForFinish(*window)) << c.name;
            expectImportedWhole("GOPR0002.JPG", c.name);
            window->Toolbar11().Import->setEnabled(false);
        }
        if (auto open = progressWindow()) {
            open->Close();
        }
    }
}

TEST_F(ImportChain, CompletionOfAWholeFileAfterTheLastRowFinishes) {
    const struct {
        const char* name;
        std::vector<std::string> queue;
    } cases[] = {
        {"the record is the last row", {"GOPR0003.JPG", "GOPR0001.JPG"}},
        // A later import start emptied the queue and queued nothing while the download ran on.
        {"an empty queue", {}},
    };
    auto window = openListed();
    for (const auto& c : cases) {
        window->Listbox2().DeleteAllRows();
        for (const std::string& name : c.queue) {
            window->Listbox2().AddRow({url(name), ""});
        }
        downloaded(*window, file("GOPR0001.JPG").bytes);
        auto progress = DefaultInstance<importw>();
        progress->CancelIPB().setVisible(true);
        progress->ProgressBar1().setValue(100);
        complete(*window);
        EXPECT_FALSE(progressWindow()) << c.name;
        EXPECT_FALSE(progress->CancelIPB().Visible()) << c.name;
        EXPECT_TRUE(importEnabled(*window)) << c.name;
        EXPECT_EQ(window->Listbox2().ListCount(), static_cast<int>(c.queue.size()))
            << c.name << ": the queue keeps its rows";
        EXPECT_EQ(window->Listbox3().Cell(0, 0), url("GOPR0001.JPG")) << c.name;
        EXPECT_FALSE(window->TCPSocket2().IsBusy()) << c.name;
        window->Toolbar11().Import->setEnabled(false);
    }
}

// Cancel Import stops the download, empties the queue and the record, hides itself, the file line
// and the caption, leaves the bar as it is, enables Import and closes the window.
TEST_F(ImportChain, CancelImportStopsTheDownloadAndClosesTheWindow) {
    replyOf("GOPR0001.JPG").stallAfter = 1000;
    auto window = openListed();
    applyChangedReplies();
    select(*window, {"GOPR0001.JPG", "GOPR0002.JPG"});
    clickImport(*window);
    ASSERT_TRUE(waitFor([&] {
        const auto window = progressWindow();
        return window && window->ProgressBar1().Visible();
    })) << "no import progress window with its bar";
    auto progress = progressWindow();
    ASSERT_TRUE(progress);
    const int value = progress->ProgressBar1().Value();

    QTest::mouseClick(widgetOf(progress->CancelIPB()), Qt::LeftButton);
    EXPECT_FALSE(window->TCPSocket2().IsBusy());
    EXPECT_EQ(window->Listbox2().ListCount(), 0);
    EXPECT_EQ(window->Listbox3().ListCount(), 0);
    EXPECT_FALSE(progress->CancelIPB().Visible());
    EXPECT_FALSE(progress->DFlbl().Visible());
    EXPECT_FALSE(progress->IPlbl().Visible());
    EXPECT_TRUE(progress->ProgressBar1().Visible()) << "the bar is not touched";
    EXPECT_EQ(progress->ProgressBar1().Value(), value);
    EXPECT_TRUE(importEnabled(*window));
    EXPECT_TRUE(progress->isClosed());
    EXPECT_FALSE(progressWindow());
    EXPECT_TRUE(importMessages().empty());
    EXPECT_TRUE(window->Listbox1().Selected(0)) << "the selection is not touched";
}

} // namespace
