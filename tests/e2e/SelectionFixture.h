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

#include <ctime>
#include <string>
#include <vector>

class SelectionFixture : public MainWindowFixture {
protected:
    static constexpr std::time_t kSunday = 1368926957; // Sun, 19 May 2013 01:29:17 GMT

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

    // The request lines the camera received since the listing was complete (or the last call).
    std::vector<std::string> newRequests() {
        const std::vector<std::string> all = m_camera.requests();
        std::vector<std::string> lines;
        for (std::size_t i = m_mark; i < all.size(); ++i) {
            lines.push_back(all[i].substr(0, all[i].find("\r\n")));
        }
        m_mark = all.size();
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
