// The toolbar's commands, end to end: clicks on the real main window's toolbar buttons, the
// camera's pages through real sockets from a fake camera on loopback, the file manager and the
// dialogs through the scripted desktop.
#include "Await.h"
#include "FileBytes.h"
#include "MainWindowFixture.h"
#include "MainWindowInput.h"

#include "camera-sim/CameraPages.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "shell/Toolbar1.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <map>

namespace {

constexpr Color kRed{0xFF0000};

struct CameraFile {
    std::string name;
    std::uint64_t size;
};

class ToolbarCommands : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        countHandlerRuns();
    }

    // A camera with two media folders; each listed file answers its header request.
    void serveCamera(const std::map<std::string, std::vector<CameraFile>>& folders) {
        std::vector<IndexEntry> folderEntries;
        for (const auto& [folder, files] : folders) {
            folderEntries.push_back({folder, true, 0, 1369000000});
            servePage(folder, files);
        }
        m_camera.setReply("/videos/DCIM/", page(indexPage("/videos/DCIM/", folderEntries)));
        m_camera.setReply("/videos/MISC/version.txt", page(versionText()));
    }

    void servePage(const std::string& folder, const std::vector<CameraFile>& files,
                   std::optional<std::size_t> stallAfter = std::nullopt) {
        const std::string path = "/videos/DCIM/" + folder + "/";
        std::vector<IndexEntry> entries;
        for (const CameraFile& file : files) {
            entries.push_back({file.name, false, file.size, 1369000000});
            FakeReply head;
            head.withLength = false;
            head.headers = {{"Content-Length", std::to_string(file.size)},
                            {"Last-Modified", httpDate(1369000000)}};
            m_camera.setReply(path + file.name, head);
        }
        FakeReply listing = page(indexPage(path, entries));
        listing.stallAfter = stallAfter;
        m_camera.setReply(path, listing);
    }

    // Opens the main window and waits until the pages its opening asked for have been handled.
    std::shared_ptr<ostrel> openListed() {
        auto window = open();
        EXPECT_TRUE(waitFor([&] { return pagesHandled() == 3; }));
        return window;
    }

    // Listing pages, folder list pages and camera description files handled so far.
    int pagesHandled() {
        return m_handlerRuns["TCPSocketTA_TextChange"] + m_handlerRuns["TextArea1_TextChange"] +
               m_handlerRuns["TCPSocket3_PageReceived"];
    }

    static void click(ostrel& window, const std::shared_ptr<ToolButton>& item) {
        clickToolItem(window, item);
    }

    static std::vector<int> selectedRows(const Listbox& list) {
        std::vector<int> rows;
        for (int row = 0; row < list.ListCount(); ++row) {
            if (list.Selected(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    static std::vector<std::string> chooserRows(const ComboBox& chooser) {
        std::vector<std::string> rows;
        for (int row = 0; row < chooser.ListCount(); ++row) {
            rows.push_back(chooser.List(row));
        }
        return rows;
    }

    // Read beside the notice, whose text stands in the middle of the area.
    static bool thumbnailShown(ostrel& window) {
        const QImage image = widgetOf(window.Canvas1())->grab().toImage();
        return (image.pixelColor(10, 10).rgb() & 0xFFFFFF) == kRed.rgb;
    }
};

// What a click leaves in the main window, read as soon as the command has returned: the
// commands' own writes. The selection handling that the list's change runs afterwards is
// another part's; only what holds whatever it does is checked after it.
struct WindowState {
    std::vector<std::string> rows;
    std::vector<int> selected;
    std::vector<std::string> chooserRows;
    std::string chooserText;
    std::string summary;
    bool noticeVisible;
    bool infoLineVisible;
    bool playVisible;
    bool thumbnailShown;
    bool importEnabled;
};

// Every command on the same window state: four rows, two of them selected, a thumbnail drawn,
// the notice, the file info line and the Play button shown, a folder picked in the chooser.
TEST_F(ToolbarCommands, EachCommandChangesWhatItOwnsAndNothingElse) {
    serveCamera({{"100GOPRO", {}}, {"101GOPRO", {}}});
    auto window = openListed();
    Toolbar1& toolbar = window->Toolbar11();
    const std::vector<std::string> fourRows = {"GOPR0001.JPG", "GOPR0002.MP4", "gopr0003.jpg",
                                               "GP010002.mp4"};
    const std::vector<std::string> chooserBefore = {"100GOPRO", "101GOPRO"};
    const std::string summaryBefore = "2 of 4 files selected. (Approx. 124.50MB)";

    struct Case {
        const char* name;
        std::shared_ptr<ToolButton> item;
        bool importBefore;
        WindowState after;
        // Whether the list's selection changed, which the selection handling hears once.
        bool selectionChanged;
    };
    // The window as each case sets it up, with Import on (each case sets Import itself); a row's
    // state after its command names only what differs from it.
    const WindowState setUp{.rows = fourRows,
                            .selected = {1, 3},
                            .chooserRows = chooserBefore,
                            .chooserText = "101GOPRO",
                            .summary = summaryBefore,
                            .noticeVisible = true,
                            .infoLineVisible = true,
                            .playVisible = true,
                            .thumbnailShown = true,
                            .importEnabled = true};
    const auto setUpBut = [&](const std::function<void(WindowState&)>& change) {
        WindowState state = setUp;
        change(state);
        return state;
    };
    const Case cases[] = {
        {.name = "Refresh, named connect",
         .item = toolbar.connect,
         .importBefore = true,
         .after = {.rows = {},
                   .selected = {},
                   .chooserRows = {"100GOPRO"},
                   .chooserText = "101GOPRO",
                   .summary = "0 files",
                   .noticeVisible = true,
                   .infoLineVisible = false,
                   .playVisible = false,
                   .thumbnailShown = false,
                   .importEnabled = true},
         .selectionChanged = true},
        {.name = "Select All",
         .item = toolbar.SelectAll,
         .importBefore = false,
         .after = setUpBut([](WindowState& s) {
             s.selected = {0, 1, 2, 3};
         }),
         .selectionChanged = true},
        {.name = "Select None",
         .item = toolbar.SelectNone,
         .importBefore = true,
         .after = {.rows = fourRows,
                   .selected = {},
                   .chooserRows = chooserBefore,
                   .chooserText = "101GOPRO",
                   .summary = "4 files. (Approx. 127.00MB)",
                   .noticeVisible = false,
                   .infoLineVisible = false,
                   .playVisible = false,
                   .thumbnailShown = false,
                   .importEnabled = false},
         .selectionChanged = true},
        {.name = "JPG Only, letter case ignored",
         .item = toolbar.JPGonly,
         .importBefore = false,
         .after = setUpBut([](WindowState& s) {
             s.selected = {0, 2};
         }),
         .selectionChanged = true},
        {.name = "MP4 Only, letter case ignored",
         .item = toolbar.MP4only,
         .importBefore = false,
         .after = setUp,
         .selectionChanged = true},
        {.name = "Destination Folder",
         .item = toolbar.DestFolder,
         .importBefore = false,
         .after = setUpBut([](WindowState& s) { s.importEnabled = false; }),
         .selectionChanged = false},
        {.name = "a spacer",
         .item = toolbar.ToolItem1,
         .importBefore = true,
         .after = setUp,
         .selectionChanged = false},
    };
    for (const auto& c : cases) {
        Listbox& list = window->Listbox1();
        list.DeleteAllRows();
        list.AddRow({"GOPR0001.JPG", "2.5", "Sun, 19 May 2013 21:46:40"});
        list.AddRow({"GOPR0002.MP4", "123.5", "Sun, 19 May 2013 21:46:40"});
        list.AddRow({"gopr0003.jpg", "1.0", "Sun, 19 May 2013 21:46:40"});
        list.AddRow({"GP010002.mp4", ".0", "Sun, 19 May 2013 21:46:40"});
        list.setSelected(1, true);
        list.setSelected(3, true);
        window->ComboBox1().DeleteAllRows();
        window->ComboBox1().AddRow("100GOPRO");
        window->ComboBox1().AddRow("101GOPRO");
        static_cast<QComboBox*>(widgetOf(window->ComboBox1()))->setCurrentIndex(1);
        runPostedEvents();
        window->TNFlbl().setText(summaryBefore);
        window->SFFLTVTlbl().setVisible(true);
        window->FIlbl().setVisible(true);
        window->PlayPB().setVisible(true);
        window->Canvas1().Graphics().setForeColor(kRed);
        window->Canvas1().Graphics().FillRect(0, 0, 320, 240);
        ASSERT_TRUE(thumbnailShown(*window)) << c.name;
        toolbar.Import->setEnabled(c.importBefore);
        const int changesBefore = m_handlerRuns["Listbox1_Change"];
        const int pagesBefore = pagesHandled();

        if (c.item->Style() == ToolButton::kFixedSpace) {
            // The gap takes no click; the dispatcher knows no command of that name either.
            window->Toolbar11_Action(toolbar, *c.item);
        } else {
            click(*window, c.item);
        }
        const WindowState seen{.rows = names(list),
                               .selected = selectedRows(list),
                               .chooserRows = chooserRows(window->ComboBox1()),
                               .chooserText = window->ComboBox1().Text(),
                               .summary = window->TNFlbl().Text(),
                               .noticeVisible = window->SFFLTVTlbl().Visible(),
                               .infoLineVisible = window->FIlbl().Visible(),
                               .playVisible = window->PlayPB().Visible(),
                               .thumbnailShown = thumbnailShown(*window),
                               .importEnabled = toolbar.Import->Enabled()};
        EXPECT_EQ(seen.rows, c.after.rows) << c.name;
        EXPECT_EQ(seen.selected, c.after.selected) << c.name;
        EXPECT_EQ(seen.chooserRows, c.after.chooserRows) << c.name;
        EXPECT_EQ(seen.chooserText, c.after.chooserText) << c.name;
        EXPECT_EQ(seen.summary, c.after.summary) << c.name;
        EXPECT_EQ(seen.noticeVisible, c.after.noticeVisible) << c.name;
        EXPECT_EQ(seen.infoLineVisible, c.after.infoLineVisible) << c.name;
        EXPECT_EQ(seen.playVisible, c.after.playVisible) << c.name;
        EXPECT_EQ(seen.thumbnailShown, c.after.thumbnailShown) << c.name;
        EXPECT_EQ(seen.importEnabled, c.after.importEnabled) << c.name;
        EXPECT_EQ(m_handlerRuns["Listbox1_Change"], changesBefore)
            << c.name << ": the selection handling waits for the command to return";

        runPostedEvents();
        EXPECT_EQ(m_handlerRuns["Listbox1_Change"] - changesBefore, c.selectionChanged ? 1 : 0)
            << c.name << ": the selection handling runs once for the whole command";
        EXPECT_EQ(selectedRows(list), c.after.selected) << c.name;
        if (c.item == toolbar.connect) {
            // The camera's answers to the Refresh refill the chooser before the next case.
            EXPECT_TRUE(waitFor([&] { return pagesHandled() == pagesBefore + 3; })) << c.name;
        }
    }
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(m_desktop->callsOf("Launch").size(), 1u) << "Destination Folder alone";
    EXPECT_EQ(m_desktop->callsOf("Launch")[0].text, window->ImportLTF().Text());
}

// Selecting thousands of rows from code reaches the selection handling once, after the
// command, and every row is selected when it runs.
TEST_F(ToolbarCommands, SelectingALargeListReachesTheSelectionHandlingOnce) {
    serveCamera({{"100GOPRO", {}}});
    auto window = openListed();
    Listbox& list = window->Listbox1();
    for (int row = 0; row < 3000; ++row) {
        list.AddRow(
            {"GOPR" + std::to_string(10000 + row) + (row % 2 ? ".MP4" : ".JPG"), "1.0", ""});
    }
    runPostedEvents();
    int selectedWhenHandled = -1;
    testing_seam::setHandlerInterceptor([&](std::string_view handler) {
        if (handler == "Listbox1_Change") {
            ++m_handlerRuns["Listbox1_Change"];
            selectedWhenHandled = list.SelCount();
        }
        return true;
    });
    struct Case {
        const char* name;
        std::shared_ptr<ToolButton> item;
        int selected;
    };
    const Case cases[] = {
        {"Select All", window->Toolbar11().SelectAll, 3000},
        {"JPG Only", window->Toolbar11().JPGonly, 1500},
        {"MP4 Only", window->Toolbar11().MP4only, 1500},
    };
    for (const auto& c : cases) {
        list.setListIndex(-1);
        runPostedEvents();
        m_handlerRuns["Listbox1_Change"] = 0;
        click(*window, c.item);
        runPostedEvents();
        EXPECT_EQ(m_handlerRuns["Listbox1_Change"], 1) << c.name;
        EXPECT_EQ(selectedWhenHandled, c.selected) << c.name;
    }
}

// Select None writes the list summary itself; a total of exactly 1000 megabytes is shown in
// megabytes, anything above in gigabytes.
TEST_F(ToolbarCommands, SelectNoneWritesTheListSummaryOfAllRows) {
    serveCamera({{"100GOPRO", {}}});
    auto window = openListed();
    struct Case {
        const char* name;
        std::vector<std::string> sizes;
        std::string summary;
    };
    const Case cases[] = {
        {"exactly 1000 in one row", {"1,000.0"}, "1 files. (Approx. 1,000.00MB)"},
        {"exactly 1000 over two rows", {"600.0", "400.0"}, "2 files. (Approx. 1,000.00MB)"},
        {"just above 1000", {"600.0", "400.1"}, "2 files. (Approx. 1.00GB)"},
        {"far above", {"1,234.5", "2,000.0"}, "2 files. (Approx. 3.23GB)"},
        {"rows not selected count too", {"2.5", ".0", "7.5"}, "3 files. (Approx. 10.00MB)"},
        {"an empty list", {}, "0 files. (Approx. .00MB)"},
    };
    Listbox& list = window->Listbox1();
    for (const auto& c : cases) {
        list.DeleteAllRows();
        for (const std::string& size : c.sizes) {
            list.AddRow({"GOPR0001.JPG", size, ""});
        }
        if (list.ListCount() > 0) {
            list.setSelected(0, true);
        }
        click(*window, window->Toolbar11().SelectNone);
        EXPECT_EQ(window->TNFlbl().Text(), c.summary) << c.name;
        EXPECT_EQ(list.SelCount(), 0) << c.name;
    }
}

// Select All, JPG Only and MP4 Only enable the Import tool button also when they select nothing.
TEST_F(ToolbarCommands, SelectionCommandsOnAnEmptyListStillEnableImport) {
    serveCamera({{"100GOPRO", {}}});
    auto window = openListed();
    Toolbar1& toolbar = window->Toolbar11();
    for (const auto& item : {toolbar.SelectAll, toolbar.JPGonly, toolbar.MP4only}) {
        toolbar.Import->setEnabled(false);
        click(*window, item);
        EXPECT_TRUE(toolbar.Import->Enabled()) << item->Name();
        EXPECT_EQ(window->Listbox1().SelCount(), 0) << item->Name();
    }
}

// A folder typed into the chooser is the one Refresh lists: its text survives the emptying of
// the chooser's rows and its initial row.
TEST_F(ToolbarCommands, RefreshListsTheFolderTypedIntoTheChooser) {
    serveCamera({{"100GOPRO", {{"GOPR0001.JPG", 1'000'000}}},
                 {"101GOPRO", {{"GOPR0101.JPG", 3'000'000}, {"GOPR0102.MP4", 45'000'000}}}});
    auto window = openListed();
    ASSERT_EQ(names(window->Listbox1()), std::vector<std::string>{"GOPR0001.JPG"});
    auto* chooser = static_cast<QComboBox*>(widgetOf(window->ComboBox1()));
    chooser->lineEdit()->selectAll();
    QTest::keyClicks(chooser->lineEdit(), "101GOPRO");
    const std::size_t requestsBefore = m_camera.requests().size();

    click(*window, window->Toolbar11().connect);
    EXPECT_EQ(window->ComboBox1().Text(), "101GOPRO");
    ASSERT_TRUE(waitFor([&] {
        return pagesHandled() == 6 && window->Listbox1().ListCount() == 2 &&
               window->TNFlbl().Text().find("2 files") == 0;
    })) << window->TNFlbl().Text();
    EXPECT_EQ(names(window->Listbox1()),
              (std::vector<std::string>{"GOPR0101.JPG", "GOPR0102.MP4"}));
    EXPECT_EQ(window->TNFlbl().Text(), "2 files. (Approx. 48.00MB)");
    EXPECT_EQ(chooserRows(window->ComboBox1()),
              (std::vector<std::string>{"100GOPRO", "100GOPRO", "101GOPRO"}));
    std::vector<std::string> pages;
    const std::vector<std::string> requests = m_camera.requests();
    for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
        const std::string line = requests[i].substr(0, requests[i].find("\r\n"));
        if (line.rfind("GET ", 0) == 0) {
            pages.push_back(line);
        }
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<std::string>{"GET /videos/DCIM/ HTTP/1.0",
                                               "GET /videos/DCIM/101GOPRO/ HTTP/1.0",
                                               "GET /videos/MISC/version.txt HTTP/1.0"}));
    EXPECT_TRUE(messages().empty());
}

// Two Refreshes in quick succession: whatever the first had reached, the list ends holding the
// second folder's files only, once. The camera holds one of the first Refresh's answers until
// the second Refresh has been clicked (a hold, once released, stays released: one per test).
class TwoQuickRefreshes : public ToolbarCommands {
protected:
    const std::vector<CameraFile> m_first = {{"GOPR0001.JPG", 1'000'000},
                                             {"GOPR0002.JPG", 2'000'000}};

    // holdTheFirst: sets up the first Refresh's answers. firstHasReached: when the second
    // Refresh is clicked; polled from the event loop, as the first listing may then be waiting
    // inside its own header request, whose wait runs the events.
    void run(const std::function<void()>& holdTheFirst,
             const std::function<bool(ostrel&)>& firstHasReached, int listingsParsed) {
        serveCamera({{"100GOPRO", {}}, {"101GOPRO", {{"GOPR0101.JPG", 3'000'000}}}});
        auto window = openListed();
        holdTheFirst();
        const int listingsBefore = m_handlerRuns["TCPSocketTA_TextChange"];
        bool clickedAgain = false;
        std::function<void()> secondRefreshOnceReached = [&] {
            if (!firstHasReached(*window)) {
                QTimer::singleShot(1, secondRefreshOnceReached);
                return;
            }
            auto* chooser = static_cast<QComboBox*>(widgetOf(window->ComboBox1()));
            chooser->lineEdit()->selectAll();
            QTest::keyClicks(chooser->lineEdit(), "101GOPRO");
            click(*window, window->Toolbar11().connect);
            clickedAgain = true;
            m_camera.release();
        };

        click(*window, window->Toolbar11().connect);
        QTimer::singleShot(0, secondRefreshOnceReached);
        ASSERT_TRUE(waitFor([&] {
            return clickedAgain && window->TNFlbl().Text() == "1 files. (Approx. 3.00MB)" &&
                   window->ComboBox1().ListCount() == 3;
        })) << window->TNFlbl().Text()
            << " " << ::testing::PrintToString(names(window->Listbox1()));
        // Whatever the first Refresh still had coming has arrived once the camera has ended
        // every connection and a page asked for after them all has been delivered.
        const std::size_t connections = m_camera.requests().size();
        ASSERT_TRUE(waitFor([&] {
            return m_camera.waitForClosedConnections(connections, std::chrono::milliseconds(0));
        }));
        HTTPSocket probe;
        bool probed = false;
        probe.PageReceived.bind([&](HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                    const std::string&) { probed = true; });
        probe.Get(m_camera.url("/videos/DCIM/"));
        ASSERT_TRUE(waitFor([&] { return probed; }));

        EXPECT_EQ(names(window->Listbox1()), std::vector<std::string>{"GOPR0101.JPG"});
        EXPECT_EQ(window->TNFlbl().Text(), "1 files. (Approx. 3.00MB)");
        EXPECT_EQ(m_handlerRuns["TCPSocketTA_TextChange"] - listingsBefore, listingsParsed);
        EXPECT_EQ(chooserRows(window->ComboBox1()),
                  (std::vector<std::string>{"100GOPRO", "100GOPRO", "101GOPRO"}));
        EXPECT_TRUE(messages().empty());
    }
};

TEST_F(TwoQuickRefreshes, TheFirstListingPageStillOnItsWay) {
    run([&] { servePage("100GOPRO", m_first, 0); },
        [&](ostrel&) {
            int listingRequests = 0;
            for (const std::string& request : m_camera.requests()) {
                listingRequests += request.rfind("GET /videos/DCIM/100GOPRO/ ", 0) == 0;
            }
            return listingRequests == 2; // the opening's and the first Refresh's
        },
        1);
}

TEST_F(TwoQuickRefreshes, TheFirstListingWaitingForAFilesHeaders) {
    run(
        [&] {
            servePage("100GOPRO", m_first);
            FakeReply held;
            held.withLength = false;
            held.headers = {{"Content-Length", "2000000"}};
            held.stallAfter = 0;
            m_camera.setReply("/videos/DCIM/100GOPRO/GOPR0002.JPG", held);
        },
        [](ostrel& window) { return window.Listbox1().ListCount() == 1; }, 2);
}

// The destination folder opens in the file manager; a stored file opens the folder holding it;
// a path that leads nowhere, or none, opens nothing and says nothing.
TEST_F(ToolbarCommands, DestinationFolderOpensTheFolderTheStoreNames) {
    m_camera.stop();
    auto window = open();
    const std::string folder = m_home.path("Imports");
    std::filesystem::create_directories(folder);
    writeBytes(folder + "/GOPR0001.JPG", "photo");
    struct Case {
        const char* name;
        std::string store;
        std::vector<std::string> launched;
    };
    const Case cases[] = {
        {"a folder", folder, {folder}},
        {"a file", folder + "/GOPR0001.JPG", {folder}},
        {"a missing path", folder + "/gone", {}},
        {"a missing path below a file", folder + "/GOPR0001.JPG/x", {}},
        {"an empty store", "", {}},
    };
    for (const auto& c : cases) {
        m_desktop->calls.clear();
        window->ImportLTF().setText(c.store);
        click(*window, window->Toolbar11().DestFolder);
        std::vector<std::string> launched;
        for (const auto& call : m_desktop->callsOf("Launch")) {
            launched.push_back(call.text);
        }
        EXPECT_EQ(launched, c.launched) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
    }
}

} // namespace
