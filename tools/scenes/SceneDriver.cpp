#include "SceneDriver.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"
#include "shell/ostrel.h"
#include "support/ToolkitSide.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iostream>
#include <memory>

namespace {

// Unwinds a scene's steps after a failure; caught where the scene or a queued step began.
struct SceneFailure {};

std::vector<Scene>& table() {
    static std::vector<Scene> scenes;
    return scenes;
}

// The window's picture as the display shows it: a movie player draws into a window of its own
// that a widget's own rendering would leave black.
QImage pictureOf(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window->screen()) {
        return window->screen()->grabWindow(window->winId()).toImage();
    }
    return window->grab().toImage();
}

} // namespace

SceneTable::SceneTable(std::initializer_list<Scene> scenes) {
    table().insert(table().end(), scenes.begin(), scenes.end());
}

const std::vector<Scene>& SceneTable::all() {
    return table();
}

SceneRun::SceneRun(std::string out)
    : m_out(std::move(out)) {}

void SceneRun::fail(const std::string& why) {
    if (!m_failed) {
        std::cerr << "scene: " << why << std::endl;
    }
    m_failed = true;
    throw SceneFailure{};
}

void SceneRun::waitFor(const std::function<bool()>& condition, const std::string& what,
                       int seconds) {
    if (m_failed) {
        throw SceneFailure{};
    }
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > seconds * 1000) {
            fail("gave up waiting for " + what);
        }
        pause(50);
    }
}

void SceneRun::pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget* SceneRun::find(const Target& target) const {
    if (target.frontModal) {
        return QApplication::activeModalWidget();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QString::fromStdString(target.title)) {
            return widget;
        }
    }
    return nullptr;
}

void SceneRun::capture(const Target& target, const std::string& label) {
    const std::string name = target.frontModal ? "the modal window" : "\"" + target.title + "\"";
    QPointer<QWidget> window;
    waitFor(
        [&] {
            window = find(target);
            return window && window->windowHandle() && window->windowHandle()->isExposed();
        },
        name + " to show");

    // Painting has settled when two looks a moment apart agree.
    QImage last;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pause(150);
        if (!window) {
            fail(name + " closed before its picture was taken");
        }
        QImage next = pictureOf(window);
        if (!last.isNull() && next == last) {
            break;
        }
        last = std::move(next);
        if (clock.elapsed() > 6000) {
            std::cerr << "scene: " << name << " kept changing; keeping the last picture\n";
            break;
        }
    }

    std::string path = m_out;
    if (!m_written.empty()) {
        const QFileInfo out(QString::fromStdString(m_out));
        path =
            (out.path() + "/" + out.completeBaseName() + "-" +
             QString::fromStdString(label.empty() ? std::to_string(m_written.size() + 1) : label) +
             ".png")
                .toStdString();
    }
    if (!last.save(QString::fromStdString(path))) {
        fail("could not write " + path);
    }
    m_written.push_back(path);
}

void SceneRun::whileModal(const std::function<void()>& step) {
    // The code that opens the window may run the event loop before it does (a window's Open
    // event can), so the step looks again until a modal window is there rather than waiting
    // inside that earlier loop, which would hold the window back.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto look = std::make_shared<std::function<void()>>();
    *look = [this, step, clock, look] {
        if (m_failed) {
            return;
        }
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            if (clock->elapsed() > 20000) {
                std::cerr << "scene: no modal window opened\n";
                m_failed = true;
                return;
            }
            QTimer::singleShot(20, *look);
            return;
        }
        try {
            step();
        } catch (const SceneFailure&) {
        }
        if (modal) {
            modal->close();
        }
    };
    QTimer::singleShot(0, *look);
}

void SceneRun::waitUntilListed() {
    auto main = DefaultInstance<ostrel>();
    Listbox& list = main->Listbox1();
    waitFor(
        [&] {
            return main->ComboBox1().ListCount() > 0 && !main->MFIELDlbl().Text().empty() &&
                   list.ListCount() > 0 &&
                   main->TNFlbl().Text().rfind(std::to_string(list.ListCount()) + " files.", 0) ==
                       0;
        },
        "the camera's folder to be listed");
    // The summary counts every row after each one: the list is complete once it stops growing.
    for (int count = -1; count != list.ListCount();) {
        count = list.ListCount();
        pause(1000);
    }
}

void SceneRun::clickRow(Listbox& list, int row, Qt::KeyboardModifiers modifiers) {
    auto* view = qobject_cast<QAbstractItemView*>(viewOf(list));
    if (!view) {
        fail("the list has no view");
    }
    pause(50); // rows added last reach the view once a frame
    const QModelIndex item = view->model()->index(row, 0);
    if (!item.isValid()) {
        fail("the list has no row " + std::to_string(row));
    }
    view->scrollTo(item);
    const QRect cell = view->visualRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    pause(50);
}
