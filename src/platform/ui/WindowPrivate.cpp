#include "platform/ui/WindowPrivate.h"

#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/RectControl.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <map>

using namespace ui_support;

namespace {
constexpr int kNoLimit = 32000;
} // namespace

WindowContent::WindowContent(WindowPrivate* owner)
    : m_owner(owner) {}

QSize WindowContent::sizeHint() const {
    return m_owner ? m_owner->designSize : QWidget::sizeHint();
}

void WindowContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_owner) {
        m_owner->contentResized();
    }
}

namespace {
// About the screen's refresh rate: more repaints would never be seen.
constexpr int kFrameMilliseconds = 16;
} // namespace

WindowFrame::WindowFrame(WindowPrivate* owner)
    : m_owner(owner) {
    m_heldRepaint.setSingleShot(true);
    connect(&m_heldRepaint, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
}

bool WindowFrame::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        // The toolkit keeps what needs repainting; a held request repaints it all a little later.
        const qint64 since =
            m_sinceRepaint.isValid() ? m_sinceRepaint.elapsed() : kFrameMilliseconds;
        if (since < kFrameMilliseconds) {
            if (!m_heldRepaint.isActive()) {
                m_heldRepaint.start(kFrameMilliseconds - static_cast<int>(since));
            }
            return true;
        }
        m_sinceRepaint.restart();
    }
    return QMainWindow::event(event);
}

void WindowFrame::paintHeldRepaint() {
    if (!m_heldRepaint.isActive()) {
        return;
    }
    m_heldRepaint.stop();
    m_sinceRepaint.restart();
    QEvent request(QEvent::UpdateRequest);
    QMainWindow::event(&request);
}

void WindowFrame::closeEvent(QCloseEvent* event) {
    // No window of the system refuses to close, and closing runs none of its code.
    event->accept();
    if (m_owner) {
        m_owner->handleClosed();
    }
}

WindowPrivate::WindowPrivate(Window* window)
    : q(window) {
    requireMainThread();
    installHoldActions();
    // Quitting is the application object's decision (AutoQuit), not the toolkit's.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    frame = new WindowFrame(this);
    content = new WindowContent(this);
    frame->setCentralWidget(content);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    applyFlags();
}

WindowPrivate::~WindowPrivate() {
    if (content) {
        content->detach();
    }
    if (frame) {
        frame->detach();
        frame->hide();
        // The window may end inside an event of its own frame (its close box): never delete
        // the frame under its own feet.
        frame->deleteLater();
    }
}

QSize WindowPrivate::contentSize() const {
    return shownOnce ? laidOutSize : designSize;
}

void WindowPrivate::contentResized() {
    if (!frame || !frame->isVisible() || !content) {
        return;
    }
    laidOutSize = content->size();
    designSize = laidOutSize;
    relayout();
}

void WindowPrivate::relayout() {
    for (auto& control : controls) {
        if (auto* rect = dynamic_cast<RectControl*>(control.get())) {
            RectControlPrivate::get(rect)->updatePlacement();
        }
    }
}

void WindowPrivate::applySizeLimits() {
    if (!frame || !content) {
        return;
    }
    QSize minimum(minWidth, minHeight);
    // A maximum below the minimum contradicts it and sets no limit (the window may still be
    // widened); one below the window's own size would cut its controls off: that size wins.
    const auto limit = [](int maximum, int minimum) {
        return maximum >= kNoLimit || maximum < minimum ? QWIDGETSIZE_MAX : maximum;
    };
    QSize maximum(limit(maxWidth, minWidth), limit(maxHeight, minHeight));
    maximum = maximum.expandedTo(designSize);
    if (!resizeable) {
        minimum = maximum = designSize;
    }
    // New limits resize the content at once, inside a frame that keeps its size: the frame's
    // growth is measured against the content as it was shown.
    const QSize shown = content->size();
    content->setMinimumSize(minimum);
    content->setMaximumSize(maximum);
    const QSize target = designSize.expandedTo(minimum).boundedTo(maximum);
    designSize = target;
    content->updateGeometry();
    // The content spans the frame's width; the menu bar and the toolbar add height only.
    // (The frame's own size hint would widen the window to the toolbar's full width.)
    const QSize around =
        frame->isVisible()
            ? frame->size() - shown
            : QSize(0, std::max(0, frame->sizeHint().height() - content->sizeHint().height()));
    // A window manager reads the limits of the top-level window only: with the content's alone
    // it lets the user resize and maximise a window that is fixed in size (its controls then
    // stand in a corner of grey). Minimum and maximum alike take away resizing and maximising.
    const auto framed = [&around](const QSize& size) {
        return QSize(
            size.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : size.width() + around.width(),
            size.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : size.height() + around.height());
    };
    frame->setMinimumSize(framed(minimum));
    frame->setMaximumSize(framed(maximum));
    frame->resize(framed(target));
    if (!frame->isVisible() && !shownOnce) {
        relayout();
    }
}

void WindowPrivate::applyFlags() {
    if (!frame) {
        return;
    }
    Qt::WindowFlags flags = Qt::Window;
    if (frameKind == 1 || frameKind == 2 || frameKind == 8) {
        flags = Qt::Dialog;
    } else if (frameKind == 3 || frameKind == 7) {
        flags = Qt::Tool;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (closeButton) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (minimizeButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (maximizeButton) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (frame->windowFlags() == flags) {
        return;
    }
    const bool wasVisible = frame->isVisible();
    frame->setWindowFlags(flags);
    if (wasVisible) {
        frame->show();
    }
}

void WindowPrivate::placeOnScreen() {
    if (!frame || placement == 0) {
        return;
    }
    QWidget* front = QApplication::activeWindow();
    QRect area;
    if ((placement == 1 || placement == 3) && front && front != frame) {
        area = front->frameGeometry();
    } else if (QScreen* screen = frame->screen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        QRect mine(QPoint(0, 0), frame->size());
        mine.moveCenter(area.center());
        frame->move(mine.topLeft());
    }
}

void WindowPrivate::installMenuBar() {
    if (!frame) {
        return;
    }
    for (QAction* action : frame->actions()) {
        frame->removeAction(action);
    }
    if (!menuBar) {
        if (qtMenuBar) {
            qtMenuBar->clear();
            qtMenuBar->hide();
        }
        return;
    }
    MenuItemPrivate::get(menuBar.get())->refreshTree();
    bool anyShown = false;
    for (int i = 0; i < menuBar->Count(); ++i) {
        anyShown = anyShown || menuBar->Item(i)->Visible();
    }
    // A bar with no menu to show is never drawn: the toolkit's bar is made only when one is.
    if (anyShown && !qtMenuBar) {
        qtMenuBar = frame->menuBar();
    }
    if (qtMenuBar) {
        qtMenuBar->clear();
        for (int i = 0; i < menuBar->Count(); ++i) {
            qtMenuBar->addAction(MenuItemPrivate::get(menuBar->Item(i).get())->action);
        }
        qtMenuBar->setVisible(anyShown);
    }
    // Items in hidden menus keep their shortcuts: the window itself holds every action.
    std::vector<QAction*> all;
    MenuItemPrivate::get(menuBar.get())->collectActions(all);
    for (QAction* action : all) {
        frame->addAction(action);
    }
    MenuItemPrivate::lendQuitTo(frame);
    applySizeLimits();
}

void WindowPrivate::applyTabOrder() {
    std::map<QWidget*, std::vector<RectControl*>> byParent;
    for (auto& control : controls) {
        auto* rect = dynamic_cast<RectControl*>(control.get());
        QWidget* widget = RectControlPrivate::widgetOf(rect);
        if (widget && widget->parentWidget()) {
            byParent[widget->parentWidget()].push_back(rect);
        }
    }
    for (auto& [parent, siblings] : byParent) {
        std::stable_sort(siblings.begin(), siblings.end(), [](RectControl* a, RectControl* b) {
            return a->TabIndex() < b->TabIndex();
        });
        for (std::size_t i = 1; i < siblings.size(); ++i) {
            QWidget::setTabOrder(RectControlPrivate::widgetOf(siblings[i - 1]),
                                 RectControlPrivate::widgetOf(siblings[i]));
        }
    }
}

void WindowPrivate::handleClosed() {
    if (closed) {
        return;
    }
    closed = true;
    // Whoever dropped the last reference, the window lives to the end of this function.
    auto keepAlive = q->weak_from_this().lock();
    if (frame && frame->isVisible()) {
        frame->hide();
    }
    for (QEventLoop* loop : modalLoops) {
        loop->quit();
    }
    window_registry::windowClosed(q, true);
}
