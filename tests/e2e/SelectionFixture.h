#pragma once

// The real main window listing a media folder that the fake camera serves, with the means to
// select rows as a user does (clicks and keys on the list's own widget) and to look at what the
// window shows.

#include "JpegBytes.h"
#include "MainWindowFixture.h"

#include "camera-sim/CameraPages.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/ViewHostPrivate.h"
#include "shell/Toolbar1.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

class SelectionFixture : public MainWindowFixture {
protected:
    static constexpr std::time_t kSunday = 1368926957; // Sun, 19 May 2013 01:29:17 GMT
    // What the window's opening asks besides the listing.
    static constexpr const char* kOpeningPages[] = {"GET /videos/MISC/version.txt HTTP/1.0",
                                                    "GET /videos/DCIM/ HTTP/1.0"};

    struct CameraFile {
        std::string name;
        std::string body;         // what a GET brings
        std::uint64_t length = 0; // announced by HEAD when there is no body
        std::time_t modified = kSunday;
    };

    // Serves `listed` in the listing of 100GOPRO (in this order) and `companions` (thumbnails,
    // low-resolution copies) beside them; every file also answers HEAD.
    void serveFolder(const std::vector<CameraFile>& listed,
                     const std::vector<CameraFile>& companions = {}) {
        std::vector<IndexEntry> entries;
        for (const auto& file : listed) {
            entries.push_back(
                {file.name, false, file.length ? file.length : file.body.size(), file.modified});
        }
        for (const auto* files : {&listed, &companions}) {
            for (const auto& file : *files) {
                m_camera.setReply("/videos/DCIM/100GOPRO/" + file.name, replyFor(file));
            }
        }
        m_camera.setReply("/videos/DCIM/100GOPRO/",
                          page(indexPage("/videos/DCIM/100GOPRO/", entries)));
        m_camera.setReply("/videos/DCIM/",
                          page(indexPage("/videos/DCIM/", {{"100GOPRO", true, 0, kSunday},
                                                           {"101GOPRO", true, 0, kSunday}})));
        m_camera.setReply("/videos/MISC/version.txt", page(versionText()));
    }

    static FakeReply replyFor(const CameraFile& file) {
        FakeReply reply;
        reply.headers = {{"Last-Modified", httpDate(file.modified)}};
        if (file.body.empty()) {
            reply.withLength = false;
            reply.headers.push_back({"Content-Length", std::to_string(file.length)});
        } else {
            reply.body = file.body;
        }
        return reply;
    }

    // Opens the main window and waits until its listing of `rows` files is complete.
    std::shared_ptr<ostrel> openListed(int rows) {
        auto window = open();
        m_window = window;
        const bool listed = waitFor([&] {
            return window->Listbox1().ListCount() == rows &&
                   window->TNFlbl().Text().rfind(std::to_string(rows) + " files.", 0) == 0;
        });
        EXPECT_TRUE(listed) << window->TNFlbl().Text();
        // Rows reach the list's view once a frame; clicks need them there.
        EXPECT_TRUE(waitFor([&] { return view()->model()->rowCount() == rows; }));
        // The camera description and the folder list page go out on sockets of their own beside
        // the listing and may reach the camera after it is complete: a mark taken before them
        // counts one as a request of the test's clicks.
        EXPECT_TRUE(waitFor([&] {
            const std::vector<std::string> lines = requestLines(0);
            return std::all_of(
                std::begin(kOpeningPages), std::end(kOpeningPages), [&](const char* opening) {
                    return std::find(lines.begin(), lines.end(), opening) != lines.end();
                });
        })) << "the window's opening requests did not all reach the camera";
        m_mark = m_camera.requests().size();
        return window;
    }

    // Counts the runs of the selection handler from now on.
    void countChanges() {
        testing_seam::setHandlerInterceptor([this](std::string_view handler) {
            if (handler == "Listbox1_Change") {
                ++m_changes;
            }
            return true;
        });
    }
    // Waits until the selection handler has run `count` times since counting began.
    bool awaitChanges(int count) {
        return waitFor([&] { return m_changes >= count; });
    }

    // The request lines the camera received since the window's opening requests (or the last
    // call).
    std::vector<std::string> newRequests() {
        std::vector<std::string> lines = requestLines(m_mark);
        m_mark += lines.size();
        return lines;
    }
    // Passes when the camera received no request since the mark; names each one otherwise.
    testing::AssertionResult noNewRequests() {
        const std::vector<std::string> lines = newRequests();
        if (lines.empty()) {
            return testing::AssertionSuccess();
        }
        testing::AssertionResult failure = testing::AssertionFailure();
        for (const std::string& line : lines) {
            failure << "unexpected request: " << line << "\n";
        }
        return failure;
    }

    // The request lines the camera received, from the `first` on.
    std::vector<std::string> requestLines(std::size_t first) const {
        const std::vector<std::string> all = m_camera.requests();
        std::vector<std::string> lines;
        for (std::size_t i = first; i < all.size(); ++i) {
            lines.push_back(all[i].substr(0, all[i].find("\r\n")));
        }
        return lines;
    }

    QTableView* view() const {
        return qobject_cast<QTableView*>(
            ViewHost::viewOf(RectControlPrivate::widgetOf(&m_window.lock()->Listbox1())));
    }
    QRect rowRect(int row) const {
        QTableView* list = view();
        const QModelIndex first = list->model()->index(row, 0);
        list->scrollTo(first);
        const QModelIndex last = list->model()->index(row, list->model()->columnCount() - 1);
        return list->visualRect(first).united(list->visualRect(last));
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, rowRect(row).center());
    }
    void clickHeading(int column) {
        QHeaderView* header = view()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, header->height() / 2));
    }

    // The thumbnail area as the screen shows it.
    QImage area() const {
        return RectControlPrivate::widgetOf(&m_window.lock()->Canvas1())->grab().toImage();
    }

    using MainWindowFixture::names;
    std::vector<std::string> names() const { return names(m_window.lock()->Listbox1()); }

    std::weak_ptr<ostrel> m_window;
    std::size_t m_mark = 0;
    int m_changes = 0;
};
