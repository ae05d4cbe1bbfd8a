// The preview window end to end: the Play button of the real main window opens it modally, and
// it streams a low-resolution copy from the fake camera over real sockets with Qt Multimedia.
#include "MediaEnvironment.h"
#include "SelectionFixture.h"

#include "SampleMovie.h"
#include "browser/QuickPreview.h"
#include "platform/ui/WindowPrivate.h"

#include <QTimer>

namespace {

const std::string kFolder = "/videos/DCIM/100GOPRO/";

// Playable copies of three sizes, made once: a movie takes a while to make.
const std::string& movie(int width, int height) {
    static std::map<std::pair<int, int>, std::string> made;
    auto& bytes = made[{width, height}];
    if (bytes.empty()) {
        bytes = sampleMovie(width, height, 30, 10);
    }
    return bytes;
}

struct Layout {
    int windowWidth, windowHeight;
    int closeLeft, closeTop;
    int playerLeft, playerTop, playerWidth, playerHeight;
    bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << "window " << l.windowWidth << "x" << l.windowHeight << ", Close at "
               << l.closeLeft << "," << l.closeTop << ", player at " << l.playerLeft << ","
               << l.playerTop << " " << l.playerWidth << "x" << l.playerHeight;
}

Layout layoutOf(QuickPreview& preview) {
    return {preview.Width(),
            preview.Height(),
            preview.ClosePB().Left(),
            preview.ClosePB().Top(),
            preview.MoviePlayer1().Left(),
            preview.MoviePlayer1().Top(),
            preview.MoviePlayer1().Width(),
            preview.MoviePlayer1().Height()};
}

const Layout kLayoutValues{578, 375, 249, 20, 34, 59, 511, 280};

class QuickPreviewWindow : public SelectionFixture {
protected:
    // Rows: 0 a photo, 1 a 432 x 240 copy (a camera's own size), 2 a copy 641 wide, 3 a
    // 320 x 180 copy, 4 a video whose copy is missing.
    std::shared_ptr<ostrel> openCamera() {
        ignoreMediaEnvironmentMessages();
        const std::string thm = jpegBytes(160, 120);
        serveFolder({{"GOPR0001.JPG", jpegBytes(400, 300)},
                     {"GOPR0002.MP4", {}, 123'456'789},
                     {"GOPR0003.MP4", {}, 40'000'000},
                     {"GOPR0004.MP4", {}, 20'000'000},
                     {"GOPR0005.MP4", {}, 10'000'000}},
                    {{"GOPR0002.THM", thm},
                     {"GOPR0002.LRV", movie(432, 240)},
                     {"GOPR0003.THM", thm},
                     {"GOPR0003.LRV", movie(641, 361)},
                     {"GOPR0004.THM", thm},
                     {"GOPR0004.LRV", movie(320, 180)},
                     {"GOPR0005.THM", thm}});
        auto window = openListed(5);
        testing_seam::setHandlerInterceptor([this](std::string_view handler) {
            if (handler == "Listbox1_Change") {
                ++m_changes;
            } else if (handler == "MoviePlayer1_Play") {
                ++m_plays;
            }
            return true;
        });
        return window;
    }

    // Selects these rows from code and waits for the selection handling.
    void select(ostrel& window, std::vector<int> rows) {
        Listbox& list = window.Listbox1();
        const int before = m_changes;
        list.setListIndex(-1);
        for (int row : rows) {
            list.setSelected(row, true);
        }
        ASSERT_TRUE(awaitChanges(before + 1));
    }

    // Presses Play, which returns once the preview has closed; `whileOpen` runs inside the
    // preview's modal loop and closes it (the preview is closed for it if it did not).
    std::weak_ptr<QuickPreview> pressPlay(ostrel& window,
                                          const std::function<void(QuickPreview&)>& whileOpen) {
        std::weak_ptr<QuickPreview> opened;
        bool ran = false;
        // Stopped with this call, should Play run no modal loop for it to fire in.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            ran = true;
            auto preview = DefaultInstance<QuickPreview>();
            opened = preview;
            whileOpen(*preview);
            if (!preview->isClosed()) {
                ADD_FAILURE() << "the preview was left open";
                preview->Close();
            }
        });
        inside.start(0);
        window.PlayPB().Push();
        EXPECT_TRUE(ran) << "Play returned without a modal preview";
        return opened;
    }

    bool awaitPlay(int plays) {
        return m_waiter.waitFor([&] { return m_plays >= plays; }, std::chrono::seconds(30));
    }

    bool requested(const std::string& name) const {
        for (const std::string& request : m_camera.requests()) {
            if (request.rfind("GET " + kFolder + name + " ", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    int m_plays = 0;
};

TEST_F(QuickPreviewWindow, PlayFitsTheWindowAroundTheMovie) {
    auto window = openCamera();
    struct Case {
        const char* name;
        int row;
        Layout fitted;
    };
    const Case cases[] = {
        {"432 x 240", 1, {532, 340, 226, 10, 50, 40, 432, 240}},
        // (641 + 100) x 0.5 - 40 = 330.5, truncated.
        {"an odd width, 641", 2, {741, 461, 330, 10, 50, 40, 641, 361}},
    };
    for (const auto& c : cases) {
        select(*window, {c.row});
        ASSERT_TRUE(window->PlayPB().Visible()) << c.name;
        const int plays = m_plays;
        auto closed = pressPlay(*window, [&](QuickPreview& preview) {
            EXPECT_EQ(layoutOf(preview), kLayoutValues) << c.name << ": before playback starts";
            ASSERT_TRUE(awaitPlay(plays + 1)) << c.name;
            EXPECT_EQ(layoutOf(preview), c.fitted) << c.name;
            EXPECT_EQ(preview.Title(), "Quick Preview");
            preview.ClosePB().Push();
        });
        EXPECT_TRUE(closed.expired()) << c.name << ": nothing keeps a closed preview";
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(QuickPreviewWindow, WithoutASelectedVideoNothingPlays) {
    auto window = openCamera();
    select(*window, {0});
    ASSERT_FALSE(window->PlayPB().Visible());
    newRequests();
    pressPlay(*window, [&](QuickPreview& preview) {
        EXPECT_EQ(preview.MoviePlayer1().Movie(), nullptr);
        EXPECT_EQ(layoutOf(preview), kLayoutValues);
        preview.ClosePB().Push();
    });
    EXPECT_TRUE(noNewRequests());
    EXPECT_EQ(m_plays, 0);
}

TEST_F(QuickPreviewWindow, OfTwoSelectedVideosTheSecondPlays) {
    auto window = openCamera();
    select(*window, {1, 3});
    pressPlay(*window, [&](QuickPreview& preview) {
        ASSERT_TRUE(awaitPlay(1));
        EXPECT_EQ(preview.MoviePlayer1().Movie()->url(), m_camera.url(kFolder + "GOPR0004.LRV"));
        EXPECT_EQ(layoutOf(preview), (Layout{420, 280, 170, 10, 50, 40, 320, 180}));
        preview.ClosePB().Push();
    });
}

// Closed by its close box or by Close, the preview opens next time as a new window at its layout
// values, with the selection of that moment.
TEST_F(QuickPreviewWindow, ClosedAndOpenedAgainItStartsAfresh) {
    auto window = openCamera();
    select(*window, {1});
    // Held, so that a new window cannot take its place in memory and pass for it.
    std::shared_ptr<QuickPreview> first;
    pressPlay(*window, [&](QuickPreview& preview) {
        first = DefaultInstance<QuickPreview>();
        ASSERT_EQ(first.get(), &preview);
        ASSERT_TRUE(awaitPlay(1));
        WindowPrivate::get(&preview)->frame->close(); // the close box
    });
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isClosed());
    EXPECT_FALSE(window_registry::defaultInstance(typeid(QuickPreview)))
        << "the closed preview is still the one a reference finds";
    pressPlay(*window, [&](QuickPreview& preview) {
        EXPECT_NE(&preview, first.get()) << "a new window";
        EXPECT_EQ(layoutOf(preview), kLayoutValues) << "a new window";
        ASSERT_TRUE(awaitPlay(2));
        EXPECT_EQ(layoutOf(preview), (Layout{532, 340, 226, 10, 50, 40, 432, 240}));
        preview.ClosePB().Push();
    });
    select(*window, {0, 3});
    pressPlay(*window, [&](QuickPreview& preview) {
        ASSERT_TRUE(awaitPlay(3));
        EXPECT_EQ(layoutOf(preview), (Layout{420, 280, 170, 10, 50, 40, 320, 180}));
        preview.ClosePB().Push();
    });
}

// A copy that cannot be played leaves the window as it opened: no message, and it still closes.
TEST_F(QuickPreviewWindow, AnUnplayableCopyLeavesTheWindowAtItsLayoutSize) {
    auto window = openCamera();
    struct Case {
        const char* name;
        int row;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"the copy is missing (404)", 4,
         [] {
         }},
        {"the copy is no movie", 1,
         [&] {
             m_camera.setReply(kFolder + "GOPR0002.LRV", page("<html>busy</html>"));
         }},
        {"the camera refuses the connection", 3,
         [&] {
             m_camera.stop();
         }},
    };
    for (const auto& c : cases) {
        select(*window, {c.row});
        c.before();
        pressPlay(*window, [&](QuickPreview& preview) {
            ASSERT_NE(preview.MoviePlayer1().Movie(), nullptr) << c.name;
            EXPECT_TRUE(m_waiter.waitFor([&] { return preview.MoviePlayer1().hasFailed(); },
                                         std::chrono::seconds(30)))
                << c.name;
            EXPECT_EQ(layoutOf(preview), kLayoutValues) << c.name;
            preview.ClosePB().Push();
        });
        EXPECT_EQ(m_plays, 0) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
    }
}

// The window goes while the player still waits for the copy's bytes: the stream is dropped with
// it, and nothing of the closed window runs afterwards.
TEST_F(QuickPreviewWindow, ClosingWhileTheCopyStillLoadsIsSafe) {
    auto window = openCamera();
    select(*window, {1});
    FakeReply held = replyFor({"GOPR0002.LRV", movie(432, 240)});
    held.stallAfter = 4096;
    m_camera.setReply(kFolder + "GOPR0002.LRV", held);
    const std::size_t before = m_camera.requests().size();
    pressPlay(*window, [&](QuickPreview& preview) {
        ASSERT_TRUE(m_camera.waitForRequests(before + 1, std::chrono::seconds(20)));
        EXPECT_TRUE(requested("GOPR0002.LRV"));
        preview.ClosePB().Push();
    });
    // Every connection has ended, the held one too: the player let go of the stream.
    EXPECT_TRUE(
        m_camera.waitForClosedConnections(m_camera.requests().size(), std::chrono::seconds(20)));
    m_camera.release();
    EXPECT_EQ(m_plays, 0);
    EXPECT_TRUE(messages().empty());
}

} // namespace
