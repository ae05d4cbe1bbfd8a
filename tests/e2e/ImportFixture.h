#pragma once

// The real main window listing a fake camera's media folder, ready to import into a temporary
// destination folder: camera files with random bytes and their own dates, the import progress
// window looked at without being created, and the files compared by their SHA-256.

#include "Await.h"
#include "FileBytes.h"
#include "MainWindowFixture.h"
#include "MainWindowInput.h"

#include "camera-sim/CameraPages.h"
#include "common/CameraDateText.h"
#include "importer/ImportStart.h"
#include "importer/importw.h"
#include "platform/core/FolderItem.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WindowPrivate.h"
#include "shell/Toolbar1.h"

#include <QCryptographicHash>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

struct CameraFile {
    std::string name;
    std::size_t size = 0;
    std::time_t modified = 0;
    std::string bytes; // made from the size when empty
};

inline std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

inline const std::string kSaveLocationMessage =
    "Save location does not exist\nClick Settings to set the destination folder";

class ImportFixture : public MainWindowFixture {
protected:
    static constexpr const char* kFolder = "/videos/DCIM/100GOPRO/";

    // Serves the camera's pages and its files, each file by HEAD and GET from one reply.
    void serveCamera(std::vector<CameraFile> files) {
        std::mt19937 random(static_cast<unsigned>(files.size()));
        std::vector<IndexEntry> entries;
        for (CameraFile& file : files) {
            if (file.bytes.empty()) {
                file.bytes.resize(file.size);
                for (char& byte : file.bytes) {
                    byte = static_cast<char>(random());
                }
            }
            entries.push_back({file.name, false, file.bytes.size(), file.modified});
            FakeReply reply;
            reply.headers = {{"Last-Modified", httpDate(file.modified)}};
            reply.body = file.bytes;
            reply.pieceSize = 32 * 1024;
            m_camera.setReply(kFolder + file.name, reply);
        }
        m_files = std::move(files);
        m_camera.setReply(kFolder, page(indexPage(kFolder, entries)));
        m_camera.setReply("/videos/DCIM/",
                          page(indexPage("/videos/DCIM/", {{"100GOPRO", true, 0, 1369000000}})));
        m_camera.setReply("/videos/MISC/version.txt", page(versionText()));
    }

    // The reply of one camera file, to change how the camera answers for it.
    FakeReply& replyOf(const std::string& name) {
        if (auto found = m_changed.find(name); found != m_changed.end()) {
            return found->second;
        }
        FakeReply reply;
        reply.headers = {{"Last-Modified", httpDate(file(name).modified)}};
        reply.body = file(name).bytes;
        reply.pieceSize = 32 * 1024;
        return m_changed.emplace(name, reply).first->second;
    }
    // Gives the camera the changed replies; call after the listing, whose header requests must
    // see every file whole.
    void applyChangedReplies() {
        for (const auto& [name, reply] : m_changed) {
            m_camera.setReply(kFolder + name, reply);
        }
    }

    const CameraFile& file(const std::string& name) const {
        for (const CameraFile& f : m_files) {
            if (f.name == name) {
                return f;
            }
        }
        throw std::logic_error("no camera file " + name);
    }

    // Opens the main window and waits until its media list holds every camera file.
    std::shared_ptr<ostrel> openListed() {
        auto window = open();
        EXPECT_TRUE(waitFor([&] {
            return window->Listbox1().ListCount() == static_cast<int>(m_files.size());
        })) << window->Listbox1().ListCount();
        return window;
    }

    std::string destination() const { return (m_home.path() / "Pictures").string(); }
    std::string imported(const std::string& name) const {
        return (m_home.path() / "Pictures" / name).string();
    }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }

    void select(ostrel& window, const std::vector<std::string>& names) {
        Listbox& list = window.Listbox1();
        for (int row = 0; row < list.ListCount(); ++row) {
            for (const std::string& name : names) {
                if (list.Cell(row, 0) == name) {
                    list.setSelected(row, true);
                }
            }
        }
        // The list reports a selection after the fact, as it does for the user's clicks; the
        // selection handling, which enables the Import button, has run by the time the user
        // reaches the button.
        runPostedEvents();
    }

    // Picks rows as the user does: a click on the first, Ctrl and a click on each other.
    void clickRows(ostrel& window, const std::vector<std::string>& names) {
        auto* view = qobject_cast<QTableView*>(viewOf(window.Listbox1()));
        ASSERT_NE(view, nullptr);
        // Rows reach the view once a frame after the list has them.
        ASSERT_TRUE(awaitCondition(
            [&] { return view->model()->rowCount() == window.Listbox1().ListCount(); }));
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const std::string& name : names) {
            int row = 0;
            while (row < window.Listbox1().ListCount() && window.Listbox1().Cell(row, 0) != name) {
                ++row;
            }
            ASSERT_LT(row, window.Listbox1().ListCount()) << name;
            const QModelIndex index = view->model()->index(row, 0);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                              view->visualRect(index).center());
            modifiers = Qt::ControlModifier;
        }
        runPostedEvents();
    }

    // The user's click on the Import tool button; returns when the import start has returned.
    void clickImport(ostrel& window) { clickToolItem(window, window.Toolbar11().Import); }

    // The open import progress window, without creating one; nullptr when none is open.
    static std::shared_ptr<importw> progressWindow() {
        return std::dynamic_pointer_cast<importw>(
            window_registry::defaultInstance(typeid(importw)));
    }

    static bool importEnabled(ostrel& window) { return window.Toolbar11().Import->Enabled(); }

    // The end of a chain that went through: progress window closed, Import enabled again.
    bool waitForFinish(ostrel& window) {
        return waitFor([&] { return !progressWindow() && importEnabled(window); });
    }

    // Counts the camera's GET requests for one of its files.
    int getsOf(const std::string& name) const {
        int count = 0;
        for (const std::string& request : m_camera.requests()) {
            if (request.rfind("GET " + std::string(kFolder) + name + " ", 0) == 0) {
                ++count;
            }
        }
        return count;
    }

    // The file is the camera's, byte for byte, and carries the camera's date of it.
    void expectImportedWhole(const std::string& name, const std::string& context = {}) {
        const std::string path = imported(name);
        ASSERT_TRUE(exists(path)) << context << name;
        EXPECT_EQ(sha256(contentOf(path)), sha256(file(name).bytes)) << context << name;
        const std::string dateText = cameraDateText(httpDate(file(name).modified));
        EXPECT_EQ(GetFolderItem(path)->CreationDate(), parseCameraDateText(dateText))
            << context << name << " " << dateText;
    }

    // The import's own messages; selecting a single row may bring the selection handling's.
    std::vector<std::string> importMessages() const {
        std::vector<std::string> texts;
        for (const std::string& text : messages()) {
            if (text == kSaveLocationMessage ||
                text.find(" already exists.") != std::string::npos) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    int mediaGets() const {
        int count = 0;
        for (const CameraFile& f : m_files) {
            count += getsOf(f.name);
        }
        return count;
    }

    // The progress window shows that a file failed: its line, Cancel Import, no caption or bar.
    void expectFailureShown(const std::string& line, const std::string& context) {
        auto progress = progressWindow();
        ASSERT_TRUE(progress) << context;
        EXPECT_EQ(progress->DFlbl().Text(), line) << context;
        EXPECT_TRUE(progress->DFlbl().Visible()) << context;
        EXPECT_TRUE(progress->CancelIPB().Visible()) << context << ": the way out";
        EXPECT_FALSE(progress->IPlbl().Visible()) << context;
        EXPECT_FALSE(progress->ProgressBar1().Visible()) << context;
        // Nothing of the reason may be cut off at the label's edge.
        QWidget* label = widgetOf(progress->DFlbl());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(QString::fromStdString(line)),
                  progress->DFlbl().Width())
            << context << ": the line does not fit its label";
    }

    bool waitForLine(const std::string& line,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return m_waiter.waitFor(
            [&] {
                auto progress = progressWindow();
                return progress && progress->DFlbl().Text() == line;
            },
            limit);
    }

    // The file line of the open progress window, for a failure's message; "" when none is open.
    static std::string fileLine() {
        auto progress = progressWindow();
        return progress ? progress->DFlbl().Text() : std::string();
    }

    // The user closes the progress window by its close box.
    static void closeProgressWindowByItsCloseBox() {
        auto progress = progressWindow();
        ASSERT_TRUE(progress) << "no progress window to close";
        WindowPrivate::get(progress.get())->frame->close();
    }

    void clickCancelImport() {
        auto window = progressWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->CancelIPB().Visible());
        QTest::mouseClick(widgetOf(window->CancelIPB()), Qt::LeftButton);
    }

    std::vector<CameraFile> m_files;
    std::map<std::string, FakeReply> m_changed;
};
