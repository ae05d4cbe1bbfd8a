// The selection handling end to end: the real main window, rows selected by clicks and keys on
// the list's own widget or from code, thumbnails fetched from a fake camera through real sockets.
#include "OnScreen.h"
#include "ResidentMemory.h"
#include "SelectionFixture.h"

#include "platform/core/UserInterfaceHold.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>

#include <QTimer>
#include <cstdio>

namespace {

const std::string kConnectionMessage =
    "Trying to connect. Please check your GoPro Wifi connection.";
const std::string kNotice = "Not available when multiple items are selected.";

// A 12-megapixel photo, padded after its end marker to the 2,500,000 bytes the list shows as 2.5.
const std::string& photoBytes() {
    static const std::string bytes = [] {
        std::string jpeg = jpegBytes(4000, 3000);
        jpeg.resize(2'500'000, '\0');
        return jpeg;
    }();
    return bytes;
}

// The thumbnail file of a video is a small JPEG of its own shape.
const std::string& thmBytes() {
    static const std::string bytes = jpegBytes(160, 120);
    return bytes;
}

// Whether the 320 x 240 area shows the four quarters of a test photo in their corners.
bool showsQuarters(const QImage& area) {
    const QPoint at[4] = {{80, 60}, {240, 60}, {80, 180}, {240, 180}};
    for (int q = 0; q < 4; ++q) {
        if (!nearColor(area.pixelColor(at[q]), kQuarterColors[q])) {
            return false;
        }
    }
    // The thumbnail covers the frame's corner too.
    return nearColor(area.pixelColor(1, 1), kQuarterColors[0]);
}

bool showsEmptyFrame(const QImage& area) {
    return area.pixelColor(1, 1) == Qt::black && area.pixelColor(160, 120) != Qt::black &&
           !nearColor(area.pixelColor(80, 60), kQuarterColors[0]);
}

class Selection : public SelectionFixture {
protected:
    // Rows: 0 a photo, 1 a video with its thumbnail and low-resolution copy, 2 a video with a
    // thumbnail and no copy, 3 a chapter video.
    std::shared_ptr<ostrel> openCamera() {
        serveFolder({{"GOPR0001.JPG", photoBytes()},
                     {"GOPR0002.MP4", {}, 123'456'789},
                     {"GOPR0003.MP4", {}, 40'000'000},
                     {"GP010002.MP4", {}, 999}},
                    {{"GOPR0002.THM", thmBytes()},
                     {"GOPR0002.LRV", std::string(300'000, 'L')},
                     {"GOPR0003.THM", thmBytes()}});
        auto window = openListed(4);
        countChanges();
        return window;
    }

    // Selects exactly `row` from code and waits for the handler; a row selected already is
    // deselected first, so that selecting it is a change.
    void selectFromCode(ostrel& window, int row) {
        Listbox& list = window.Listbox1();
        if (list.SelCount() > 0) {
            const int before = m_changes;
            list.setListIndex(-1);
            ASSERT_TRUE(awaitChanges(before + 1));
        }
        const int before = m_changes;
        list.setListIndex(row);
        ASSERT_TRUE(awaitChanges(before + 1));
    }
};

TEST_F(Selection, OnePhotoClickedShowsItsThumbnailAndItsOwnSize) {
    auto window = openCamera();
    clickRow(0);
    ASSERT_TRUE(awaitChanges(1));

    EXPECT_EQ(newRequests(),
              (std::vector<std::string>{"GET /videos/DCIM/100GOPRO/GOPR0001.JPG HTTP/1.0"}));
    EXPECT_TRUE(showsQuarters(area())) << "the whole photo stretched over the area";
    EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG");
    EXPECT_TRUE(window->FIlbl().Visible());
    EXPECT_FALSE(window->PlayPB().Visible());
    EXPECT_FALSE(window->SFFLTVTlbl().Visible());
    EXPECT_EQ(window->TNFlbl().Text(), "1 of 4 files selected. (Approx. 2.50MB)");
    EXPECT_TRUE(window->Toolbar11().Import->Enabled());
    EXPECT_TRUE(messages().empty());
}

TEST_F(Selection, OneVideoShowsItsThumbnailAndWhatItsProbeFound) {
    auto window = openCamera();
    const std::string lrvPath = "/videos/DCIM/100GOPRO/GOPR0002.LRV";
    FakeReply heldProbe;
    heldProbe.raw = "";
    heldProbe.holdOpen = true; // accepted, never answered: ended by the probe's 2-second limit
    FakeReply serverError;
    serverError.statusLine = "HTTP/1.0 500 Internal Server Error";

    struct Case {
        const char* name;
        std::optional<FakeReply> probeAnswer; // none: the copy as served
        bool playable;
    };
    FakeReply cutOff = replyFor({"GOPR0002.LRV", std::string(500'000, 'L')});
    cutOff.closeAfter = 100'000;
    const Case cases[] = {
        {"a copy is served", std::nullopt, true},
        // A transfer that breaks off is no answer of 404.
        {"the copy cut off mid-body", cutOff, true},
        {"the copy is missing (404)", FakeCamera::notFoundPage(lrvPath), false},
        {"any other status", serverError, true},
        {"no answer before the time-out", heldProbe, true},
    };
    for (const auto& c : cases) {
        m_camera.setReply(lrvPath,
                          c.probeAnswer ? *c.probeAnswer : replyFor({"GOPR0002.LRV", "LRV bytes"}));
        selectFromCode(*window, 0); // the photo first: the file info line shows its size
        newRequests();
        selectFromCode(*window, 1);

        EXPECT_EQ(newRequests(),
                  (std::vector<std::string>{"GET /videos/DCIM/100GOPRO/GOPR0002.THM HTTP/1.0",
                                            "GET " + lrvPath + " HTTP/1.0"}))
            << c.name;
        EXPECT_TRUE(showsQuarters(area())) << c.name;
        EXPECT_EQ(window->PlayPB().Visible(), c.playable) << c.name;
        EXPECT_EQ(window->FIlbl().Visible(), !c.playable) << c.name;
        EXPECT_EQ(window->FIlbl().Text(), c.playable ? "4000x3000, JPG" : "No Playback available")
            << c.name << ": a hidden line keeps its text";
        EXPECT_EQ(window->TNFlbl().Text(), "1 of 4 files selected. (Approx. 123.50MB)") << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
    }
    m_camera.release();
}

// A photo selected after a playable video once left the video's Play button standing beside
// the photo's file info line.
TEST_F(Selection, APhotoAfterAPlayableVideoHidesThePlayButton) {
    auto window = openCamera();
    clickRow(1);
    ASSERT_TRUE(awaitChanges(1));
    ASSERT_TRUE(window->PlayPB().Visible());
    ASSERT_FALSE(window->FIlbl().Visible());

    clickRow(0);
    ASSERT_TRUE(awaitChanges(2));
    EXPECT_FALSE(window->PlayPB().Visible());
    EXPECT_TRUE(window->FIlbl().Visible());
    EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG");
    EXPECT_TRUE(showsQuarters(area()));
    EXPECT_EQ(window->TNFlbl().Text(), "1 of 4 files selected. (Approx. 2.50MB)");
    EXPECT_TRUE(messages().empty());
}

// Each failure leaves the area, the file info line and the Play button as the photo before left
// them, and still writes the summary and enables Import.
TEST_F(Selection, AThumbnailThatIsNoPictureShowsTheConnectionMessage) {
    auto window = openCamera();
    const std::string photoPath = "/videos/DCIM/100GOPRO/GOPR0001.JPG";
    const std::string thmPath = "/videos/DCIM/100GOPRO/GOPR0002.THM";
    FakeReply cutShort = replyFor({"GOPR0001.JPG", photoBytes()});
    cutShort.closeAfter = 200'000; // the connection drops mid-body
    FakeReply hugeClaim =
        replyFor({"GOPR0001.JPG", withClaimedSize(jpegBytes(64, 48), 60000, 60000)});

    struct Case {
        const char* name;
        std::string path;
        FakeReply answer;
        int row;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"the camera's error page for a thumbnail",
         thmPath,
         FakeCamera::notFoundPage(thmPath),
         1,
         {"GET " + thmPath + " HTTP/1.0"}},
        {"an empty answer", thmPath, page(""), 1, {"GET " + thmPath + " HTTP/1.0"}},
        {"a photo whose header claims 60000 x 60000",
         photoPath,
         hugeClaim,
         0,
         {"GET " + photoPath + " HTTP/1.0"}},
        // What arrived of it would decode, with a grey rest: a photo cut short is no picture.
        {"a photo cut short by a lost connection",
         photoPath,
         cutShort,
         0,
         {"GET " + photoPath + " HTTP/1.0"}},
    };
    for (const auto& c : cases) {
        m_camera.setReply(photoPath, replyFor({"GOPR0001.JPG", photoBytes()}));
        selectFromCode(*window, 0);
        const QImage before = area();
        ASSERT_TRUE(showsQuarters(before)) << c.name;
        window->TNFlbl().setText("");
        window->Toolbar11().Import->setEnabled(false);
        m_desktop->calls.clear();
        m_camera.setReply(c.path, c.answer);
        newRequests();

        selectFromCode(*window, c.row);
        EXPECT_EQ(messages(), std::vector<std::string>{kConnectionMessage}) << c.name;
        EXPECT_EQ(newRequests(), c.requests) << c.name << ": nothing after the failed fetch";
        EXPECT_EQ(area(), before) << c.name;
        EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG") << c.name;
        EXPECT_TRUE(window->FIlbl().Visible()) << c.name;
        EXPECT_FALSE(window->PlayPB().Visible()) << c.name;
        EXPECT_FALSE(window->TNFlbl().Text().empty()) << c.name;
        EXPECT_TRUE(window->Toolbar11().Import->Enabled()) << c.name;
    }
}

TEST_F(Selection, ARefusedConnectionShowsTheConnectionMessage) {
    auto window = openCamera();
    m_camera.stop();
    selectFromCode(*window, 1);
    EXPECT_EQ(messages(), std::vector<std::string>{kConnectionMessage});
    EXPECT_FALSE(window->PlayPB().Visible()) << "no probe after a failed fetch";
    EXPECT_EQ(window->TNFlbl().Text(), "1 of 4 files selected. (Approx. 123.50MB)");
    EXPECT_TRUE(window->Toolbar11().Import->Enabled());
}

// The fetch holds the user interface by design until its 30 seconds without data have passed.
TEST_F(Selection, AStalledThumbnailEndsWithTheConnectionMessageAfterItsTimeOut) {
    auto window = openCamera();
    FakeReply held;
    held.raw = "";
    held.holdOpen = true;
    m_camera.setReply("/videos/DCIM/100GOPRO/GOPR0002.THM", held);
    const auto started = std::chrono::steady_clock::now();
    selectFromCode(*window, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(29));
    EXPECT_EQ(messages(), std::vector<std::string>{kConnectionMessage});
    EXPECT_EQ(newRequests(),
              std::vector<std::string>{"GET /videos/DCIM/100GOPRO/GOPR0002.THM HTTP/1.0"});
    m_camera.release();
}

TEST_F(Selection, TheChoosersTextNamesTheFolderOfBothRequests) {
    auto window = openCamera();
    for (const char* name : {"GOPR0002.THM", "GOPR0002.LRV"}) {
        m_camera.setReply(std::string("/videos/DCIM/101GOPRO/") + name,
                          replyFor({name, thmBytes()}));
    }
    window->ComboBox1().setText("101GOPRO"); // typed, not refreshed
    selectFromCode(*window, 1);
    EXPECT_EQ(newRequests(),
              (std::vector<std::string>{"GET /videos/DCIM/101GOPRO/GOPR0002.THM HTTP/1.0",
                                        "GET /videos/DCIM/101GOPRO/GOPR0002.LRV HTTP/1.0"}));
    EXPECT_TRUE(window->PlayPB().Visible());

    // The same row again asks again: nothing is kept.
    selectFromCode(*window, 1);
    EXPECT_EQ(newRequests().size(), 2u);
}

TEST_F(Selection, ANameThatIsNeitherVideoNorPhotoOnlyWritesTheSummary) {
    auto window = openCamera();
    selectFromCode(*window, 0);
    window->SFFLTVTlbl().setVisible(true);
    newRequests();
    window->Listbox1().AddRow({"GOPR0004.WAV", "1.0", ""});
    selectFromCode(*window, 4);
    EXPECT_TRUE(noNewRequests());
    EXPECT_FALSE(window->SFFLTVTlbl().Visible());
    EXPECT_TRUE(showsQuarters(area())) << "the photo's thumbnail stays";
    EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG");
    EXPECT_EQ(window->TNFlbl().Text(), "1 of 5 files selected. (Approx. 1.00MB)");
    EXPECT_TRUE(messages().empty());
}

TEST_F(Selection, SeveralRowsShowTheNoticeAndSendNothing) {
    auto window = openCamera();
    clickRow(1);
    ASSERT_TRUE(awaitChanges(1));
    ASSERT_TRUE(window->PlayPB().Visible());
    ASSERT_TRUE(showsQuarters(area()));
    window->Toolbar11().Import->setEnabled(false);
    newRequests();

    clickRow(0, Qt::ControlModifier);
    ASSERT_TRUE(awaitChanges(2));
    EXPECT_TRUE(noNewRequests());
    EXPECT_TRUE(window->SFFLTVTlbl().Visible());
    EXPECT_EQ(window->SFFLTVTlbl().Text(), kNotice);
    EXPECT_FALSE(window->FIlbl().Visible());
    EXPECT_FALSE(window->PlayPB().Visible());
    EXPECT_TRUE(showsEmptyFrame(area()));
    EXPECT_EQ(window->TNFlbl().Text(), "2 of 4 files selected. (Approx. 126.00MB)");
    EXPECT_TRUE(window->Toolbar11().Import->Enabled());

    // Back to one row: the notice goes and the thumbnail comes.
    clickRow(0);
    ASSERT_TRUE(awaitChanges(3));
    EXPECT_FALSE(window->SFFLTVTlbl().Visible());
    EXPECT_TRUE(showsQuarters(area()));
    EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG");
}

TEST_F(Selection, DeselectingTheLastRowChangesNothing) {
    auto window = openCamera();
    clickRow(0);
    ASSERT_TRUE(awaitChanges(1));
    const QImage shown = area();
    const std::string summary = window->TNFlbl().Text();
    newRequests();

    clickRow(0, Qt::ControlModifier);
    ASSERT_TRUE(awaitChanges(2));
    EXPECT_EQ(window->Listbox1().SelCount(), 0);
    EXPECT_TRUE(noNewRequests());
    EXPECT_EQ(area(), shown);
    EXPECT_EQ(window->FIlbl().Text(), "4000x3000, JPG");
    EXPECT_TRUE(window->FIlbl().Visible());
    EXPECT_EQ(window->TNFlbl().Text(), summary);
    EXPECT_TRUE(window->Toolbar11().Import->Enabled());
}

// Every way a user selects reaches the handler once, after the list has the new selection.
TEST_F(Selection, EveryKindOfUserSelectionReachesTheHandler) {
    auto window = openCamera();
    Listbox& list = window->Listbox1();
    QTableView* widget = view();
    widget->setFocus();
    struct Case {
        const char* name;
        std::function<void()> input;
        int selected;
        std::string summary;
    };
    const Case cases[] = {
        {"click", [&] { clickRow(2); }, 1, "1 of 4 files selected. (Approx. 40.00MB)"},
        {"shift-click", [&] { clickRow(3, Qt::ShiftModifier); }, 2,
         "2 of 4 files selected. (Approx. 40.00MB)"},
        {"ctrl-click", [&] { clickRow(0, Qt::ControlModifier); }, 3,
         "3 of 4 files selected. (Approx. 42.50MB)"},
        {"arrow key", [&] { QTest::keyClick(widget, Qt::Key_Down); }, 1,
         "1 of 4 files selected. (Approx. 123.50MB)"},
        {"Ctrl+A", [&] { QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier); }, 4,
         "4 of 4 files selected. (Approx. 166.00MB)"},
    };
    for (const auto& c : cases) {
        const int before = m_changes;
        c.input();
        ASSERT_TRUE(awaitChanges(before + 1)) << c.name;
        EXPECT_EQ(m_changes, before + 1) << c.name;
        EXPECT_EQ(list.SelCount(), c.selected) << c.name;
        EXPECT_EQ(window->TNFlbl().Text(), c.summary) << c.name;
    }
}

// 500 rows selected from code in one handler are one change: selecting them one by one must not
// fetch 500 thumbnails.
TEST_F(Selection, ABurstOfSelectionsFromCodeReachesTheHandlerOnce) {
    auto window = openCamera();
    Listbox& list = window->Listbox1();
    for (int i = 0; i < 496; ++i) {
        list.AddRow({"GOPR" + std::to_string(1000 + i) + ".JPG", "2.0", ""});
    }
    QTimer::singleShot(0, [&] {
        for (int row = 0; row < list.ListCount(); ++row) {
            list.setSelected(row, true);
        }
    });
    ASSERT_TRUE(awaitChanges(1));
    // A second change would be queued by now: wait until the queue has run past this point.
    bool drained = false;
    QMetaObject::invokeMethod(
        qApp, [&] { drained = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitFor([&] { return drained; }));
    EXPECT_EQ(m_changes, 1);
    EXPECT_TRUE(noNewRequests());
    EXPECT_EQ(window->TNFlbl().Text(), "500 of 500 files selected. (Approx. 1.16GB)");
    EXPECT_TRUE(window->SFFLTVTlbl().Visible());
}

// Clicking a video once showed nothing, neither the marked row nor the thumbnail, until the
// probe of its low-resolution copy had ended: the waits held the window before its paints had
// reached the screen, and a copy trickling in over Wi-Fi kept the window blank for its whole
// transfer.
TEST_F(Selection, AClickShowsItsRowAndItsThumbnailBeforeEachWait) {
    auto window = openCamera();
    // Two rows first: the area shows its empty frame, and the clicked row is not marked.
    Listbox& rows = window->Listbox1();
    rows.setSelected(0, true);
    rows.setSelected(2, true);
    ASSERT_TRUE(awaitChanges(m_changes + 1));
    ASSERT_EQ(rows.SelCount(), 2);
    const QRect row = rowRect(1);
    QWidget* list = view()->viewport();
    const QPalette colors = view()->palette();
    // The row as the user sees it: marked in the selection's colour.
    const auto marked = [&](const QImage& shown) {
        const QImage rowShown = shown.copy(row).convertToFormat(QImage::Format_RGB32);
        int hits = 0;
        for (int y = 0; y < rowShown.height(); ++y) {
            for (int x = 0; x < rowShown.width(); ++x) {
                const QRgb pixel = rowShown.pixel(x, y);
                hits += pixel == colors.color(QPalette::Active, QPalette::Highlight).rgb() ||
                        pixel == colors.color(QPalette::Inactive, QPalette::Highlight).rgb();
            }
        }
        return hits * 2 > rowShown.width() * rowShown.height();
    };
    ASSERT_TRUE(waitFor([&] {
        return showsEmptyFrame(onScreen(RectControlPrivate::widgetOf(&window->Canvas1())));
    }));
    ASSERT_FALSE(marked(onScreen(list)));
    struct Seen {
        std::size_t requests; // that the camera had received when the wait began
        QImage list;
        QImage area;
        bool busy;
    };
    std::vector<Seen> seen;
    testing_seam::setHoldObserver([&] {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        seen.push_back({m_camera.requests().size() - m_mark, onScreen(list),
                        onScreen(RectControlPrivate::widgetOf(&window->Canvas1())),
                        pointer && pointer->shape() == Qt::WaitCursor});
    });

    const int before = m_changes;
    clickRow(1);
    const bool changed = awaitChanges(before + 1);
    testing_seam::setHoldObserver(nullptr);
    ASSERT_TRUE(changed);

    EXPECT_EQ(newRequests(),
              (std::vector<std::string>{"GET /videos/DCIM/100GOPRO/GOPR0002.THM HTTP/1.0",
                                        "GET /videos/DCIM/100GOPRO/GOPR0002.LRV HTTP/1.0"}));
    ASSERT_EQ(seen.size(), 2u) << "one wait for the thumbnail, one for the probe";
    EXPECT_EQ(seen[0].requests, 0u) << "the fetch waits before it asks";
    EXPECT_TRUE(marked(seen[0].list)) << "the clicked row before the thumbnail's fetch";
    EXPECT_TRUE(showsEmptyFrame(seen[0].area));
    EXPECT_EQ(seen[1].requests, 1u) << "the probe waits before it asks";
    EXPECT_TRUE(showsQuarters(seen[1].area)) << "the thumbnail before the probe";
    EXPECT_TRUE(marked(seen[1].list));
    EXPECT_TRUE(seen[0].busy && seen[1].busy) << "the busy pointer while the window is held";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and only then";
    EXPECT_TRUE(window->PlayPB().Visible());
}

class SelectionSummary : public SelectionFixture {};

TEST_F(SelectionSummary, ExactlyAThousandMegabytesStaysInMegabytes) {
    serveFolder({{"GOPR0001.MP4", {}, 600'000'000},
                 {"GOPR0002.MP4", {}, 400'000'000},
                 {"GOPR0003.MP4", {}, 400'100'000}});
    auto window = openListed(3);
    countChanges();
    Listbox& list = window->Listbox1();
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::string summary;
    };
    const Case cases[] = {
        {"1000.0", {0, 1}, "2 of 3 files selected. (Approx. 1,000.00MB)"},
        {"1000.1", {0, 2}, "2 of 3 files selected. (Approx. 1.00GB)"},
        {"1400.1", {0, 1, 2}, "3 of 3 files selected. (Approx. 1.40GB)"},
    };
    for (const auto& c : cases) {
        const int before = m_changes;
        list.setListIndex(-1);
        for (int row : c.rows) {
            list.setSelected(row, true);
        }
        ASSERT_TRUE(awaitChanges(before + 1)) << c.name;
        EXPECT_EQ(window->TNFlbl().Text(), c.summary) << c.name;
    }
    EXPECT_TRUE(noNewRequests());
}

// The probe once received the whole low-resolution copy: 1 GiB at Wi-Fi speed held the window
// for minutes on every click on a video (and, before that, took as much memory). It ends with
// the answer's header block and leaves the copy unsent.
TEST_F(Selection, TheProbeEndsWithTheCopysHeaderBlock) {
    auto window = openCamera();
    const std::string lrvPath = "/videos/DCIM/100GOPRO/GOPR0002.LRV";
    FakeReply huge = replyFor({"GOPR0002.LRV", "ftyp"});
    huge.bulk = std::string(64 * 1024, 'L');
    huge.bulkSize = std::size_t{1} << 30;
    // Held until released, which the test never does: only the probe's own close ends it.
    FakeReply held = replyFor({"GOPR0002.LRV", std::string(300'000, 'L')});
    held.stallAfter = held.bytes(false).size() - held.body.size();
    // A kilobyte every 10 ms: 40 seconds for the whole transfer.
    const auto trickled = [](FakeReply reply) {
        reply.body.resize(4'000'000, 'L');
        reply.pieceSize = 1024;
        reply.delayBetweenPieces = std::chrono::milliseconds(10);
        return reply;
    };
    FakeReply missing = FakeCamera::notFoundPage(lrvPath);
    missing.withLength = true;
    struct Case {
        const char* name;
        FakeReply copy;
        bool playable;
    };
    const Case cases[] = {
        {"a copy trickling in", trickled(replyFor({"GOPR0002.LRV", "ftyp"})), true},
        {"a 404 page trickling in", trickled(missing), false},
        {"a copy of 1 GiB", huge, true},
        {"a copy held back after its header block", held, true},
    };
    for (const auto& c : cases) {
        m_camera.setReply(lrvPath, c.copy);
        selectFromCode(*window, 0);
        newRequests();
        resetPeakMemory();
        const std::size_t before = statusBytes("VmHWM");
        const auto started = std::chrono::steady_clock::now();
        selectFromCode(*window, 1);
        const auto took = std::chrono::steady_clock::now() - started;
        const std::size_t peak = statusBytes("VmHWM");

        EXPECT_EQ(newRequests().back(), "GET " + lrvPath + " HTTP/1.0") << c.name;
        EXPECT_EQ(window->PlayPB().Visible(), c.playable) << c.name;
        EXPECT_EQ(window->FIlbl().Visible(), !c.playable) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
        EXPECT_LT(took, std::chrono::seconds(20)) << c.name << ": waited for the copy";
        // Every connection has ended, the probe's too, while the camera still sends or holds.
        EXPECT_TRUE(
            m_camera.waitForClosedConnections(m_camera.requests().size(), std::chrono::seconds(10)))
            << c.name;
        std::printf("%s: peak resident memory %+.1f MiB\n", c.name,
                    (static_cast<double>(peak) - static_cast<double>(before)) / (1 << 20));
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps freed memory aside on purpose.
        EXPECT_LT(peak, before + 32 * (std::size_t{1} << 20)) << c.name;
#endif
    }
}

} // namespace
