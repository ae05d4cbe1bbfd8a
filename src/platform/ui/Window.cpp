#include "platform/ui/Window.h"

#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/RectControl.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/WindowPrivate.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>

#include <algorithm>

using namespace ui_support;

namespace {
std::string lowerName(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}
} // namespace

Window::Window()
    : d(std::make_unique<WindowPrivate>(this)) {}

Window::~Window() {
    if (!d->closed) {
        window_registry::windowClosed(this, false);
    }
    // Controls first: they let go of their widgets before the frame is scheduled for deletion.
    d->controls.clear();
    d->byName.clear();
}

int Window::Width() const {
    return d->contentSize().width();
}
void Window::setWidth(int width) {
    d->designSize.setWidth(std::max(0, width));
    d->applySizeLimits();
}
int Window::Height() const {
    return d->contentSize().height();
}
void Window::setHeight(int height) {
    d->designSize.setHeight(std::max(0, height));
    d->applySizeLimits();
}
int Window::MinWidth() const {
    return d->minWidth;
}
void Window::setMinWidth(int width) {
    d->minWidth = std::max(0, width);
    d->applySizeLimits();
}
int Window::MinHeight() const {
    return d->minHeight;
}
void Window::setMinHeight(int height) {
    d->minHeight = std::max(0, height);
    d->applySizeLimits();
}
int Window::MaxWidth() const {
    return d->maxWidth;
}
void Window::setMaxWidth(int width) {
    d->maxWidth = std::max(0, width);
    d->applySizeLimits();
}
int Window::MaxHeight() const {
    return d->maxHeight;
}
void Window::setMaxHeight(int height) {
    d->maxHeight = std::max(0, height);
    d->applySizeLimits();
}
std::string Window::Title() const {
    return d->title;
}
void Window::setTitle(const std::string& title) {
    d->title = title;
    if (d->frame) {
        d->frame->setWindowTitle(toQt(title));
    }
}
int Window::Frame() const {
    return d->frameKind;
}
void Window::setFrame(int frame) {
    d->frameKind = frame;
    d->applyFlags();
}
int Window::Placement() const {
    return d->placement;
}
void Window::setPlacement(int placement) {
    d->placement = placement;
}
bool Window::CloseButton() const {
    return d->closeButton;
}
void Window::setCloseButton(bool hasButton) {
    d->closeButton = hasButton;
    d->applyFlags();
}
bool Window::Resizeable() const {
    return d->resizeable;
}
void Window::setResizeable(bool resizeable) {
    d->resizeable = resizeable;
    d->applySizeLimits();
}
bool Window::MinimizeButton() const {
    return d->minimizeButton;
}
void Window::setMinimizeButton(bool hasButton) {
    d->minimizeButton = hasButton;
    d->applyFlags();
}
bool Window::MaximizeButton() const {
    return d->maximizeButton;
}
void Window::setMaximizeButton(bool hasButton) {
    d->maximizeButton = hasButton;
    d->applyFlags();
}
bool Window::Visible() const {
    return d->visible;
}
void Window::setVisible(bool visible) {
    d->visible = visible;
    d->showPending = false;
    // A window under construction shows once it is complete (see create()).
    if (!d->created || d->closed || !d->frame) {
        return;
    }
    if (visible) {
        if (!d->shownOnce) {
            // Settles the frame's size limits before a native window exists to be told.
            if (d->frame->layout()) {
                d->frame->layout()->activate();
            }
            d->placeOnScreen();
            d->shownOnce = true;
        }
        MenuItemPrivate::lendQuitTo(d->frame);
        d->frame->show();
    } else {
        d->frame->hide();
    }
}

std::shared_ptr<MenuBar> Window::MenuBar() const {
    return d->menuBar;
}
void Window::setMenuBar(std::shared_ptr<::MenuBar> menuBar) {
    d->menuBar = std::move(menuBar);
    d->installMenuBar();
}

void Window::Show() {
    requireMainThread();
    if (d->closed) {
        return;
    }
    const bool wasShown = d->frame->isVisible();
    setVisible(true);
    // Brought to the front; a display without stacking (offscreen) has no front and warns.
    if (wasShown && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        d->frame->raise();
    }
    d->frame->activateWindow();
}

void Window::ShowModal() {
    requireMainThread();
    if (d->closed) {
        return;
    }
    auto keepAlive = weak_from_this().lock();
    // Modality is taken into account only when a window is shown, so a visible window is
    // shown again.
    if (d->frame->isVisible()) {
        d->frame->hide();
    }
    d->frame->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    d->modalLoops.push_back(&loop);
    if (!d->closed) {
        loop.exec();
    }
    d->modalLoops.erase(std::find(d->modalLoops.begin(), d->modalLoops.end(), &loop));
    if (!d->closed && d->frame) {
        d->frame->setWindowModality(Qt::NonModal);
    }
}

void Window::Close() {
    requireMainThread();
    if (d->closed) {
        return;
    }
    // Closing drops the registry's reference; this window must outlive its own Close.
    auto keepAlive = weak_from_this().lock();
    if (d->frame) {
        d->frame->close();
    }
    if (!d->closed) {
        d->handleClosed();
    }
}

bool Window::isClosed() const {
    return d->closed;
}

Control& Window::AddControl(std::string name, std::unique_ptr<Control> control) {
    if (!control) {
        throw NilObjectException("AddControl without a control");
    }
    const std::string key = lowerName(name);
    if (d->byName.count(key)) {
        throw RuntimeException("a control named " + name + " exists already");
    }
    Control* raw = control.get();
    d->controls.push_back(std::move(control));
    d->byName[key] = raw;
    raw->attach(this, std::move(name));
    return *raw;
}

Control* Window::ControlByName(std::string_view name) const {
    auto it = d->byName.find(lowerName(name));
    return it == d->byName.end() ? nullptr : it->second;
}

int Window::ControlCount() const {
    return static_cast<int>(d->controls.size());
}

Control* Window::ControlAt(int index) const {
    if (index < 0 || index >= ControlCount()) {
        return nullptr;
    }
    return d->controls[static_cast<std::size_t>(index)].get();
}

void Window::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Width") {
        setWidth(intValue(value));
    } else if (name == "Height") {
        setHeight(intValue(value));
    } else if (name == "MinWidth") {
        setMinWidth(intValue(value));
    } else if (name == "MinHeight") {
        setMinHeight(intValue(value));
    } else if (name == "MaxWidth") {
        setMaxWidth(intValue(value));
    } else if (name == "MaxHeight") {
        setMaxHeight(intValue(value));
    } else if (name == "Title") {
        setTitle(stringValue(value));
    } else if (name == "Frame") {
        setFrame(intValue(value));
    } else if (name == "Placement") {
        setPlacement(intValue(value));
    } else if (name == "CloseButton") {
        setCloseButton(boolValue(value));
    } else if (name == "Resizeable") {
        setResizeable(boolValue(value));
    } else if (name == "MinimizeButton") {
        setMinimizeButton(boolValue(value));
    } else if (name == "MaximizeButton") {
        setMaximizeButton(boolValue(value));
    } else if (name == "Visible") {
        setVisible(boolValue(value));
    }
    // The rest (full-screen, back colour, live resize, ...) carries no choice of the windows
    // built on this layer.
}

void Window::create() {
    requireMainThread();
    window_registry::windowOpened(this);
    try {
        Layout();
        CreateControls();
    } catch (...) {
        // A half-built window is discarded unseen; the caller gets the exception.
        d->closed = true;
        window_registry::windowClosed(this, false);
        throw;
    }
    d->applyTabOrder();
    d->created = true;
    // A window that a control's handler makes, and whose description shows it, appears once the
    // handler has returned to the event loop, unless the handler showed it first. Shown at once,
    // a window the handler then shows modally was hidden and shown again a moment later to take
    // its modality, and a window manager that had not yet put it on the screen could lose the
    // second showing: the modal window never appeared, and the application waited on it.
    struct ShowAtEnd {
        Window* window;
        ~ShowAtEnd() {
            if (!window->d->visible || window->d->closed) {
                return;
            }
            if (!ui_support::inHandler()) {
                window->setVisible(true);
                return;
            }
            window->d->showPending = true;
            held_wait::callSoon(window->d->frame, [window = window->weak_from_this()] {
                if (const auto shown = window.lock();
                    shown && shown->d->showPending && shown->d->visible) {
                    shown->setVisible(true);
                }
            });
        }
    } showAtEnd{this};
    // Controls with an Open event hear it before their window does.
    for (auto& control : d->controls) {
        if (auto* rect = dynamic_cast<RectControl*>(control.get())) {
            rect->raiseOpenEvent();
        }
    }
    Event_Open();
}
