/*
 * Places a toolkit widget in a window's content by a base rectangle and the content size it was
 * set against. The current rectangle is worked out from these and the locks at every read, so a
 * window resize changes no stored state. Each setter first rebases, folding the current stretch
 * into a new base, and then calls updatePlacement. updatePlacement hides a widget that has no
 * parent. Otherwise it sets the geometry relative to the named container, and shows the widget
 * only on a page that container shows.
 */
#include "platform/ui/RectControl.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"

using namespace ui_support;

namespace {
QSize windowSize(const Window* window, QSize fallback) {
    return window ? WindowPrivate::get(window)->contentSize() : fallback;
}
} // namespace

RectControlPrivate::RectControlPrivate(QWidget* widget)
    : widget(widget) {
    // The widget stays hidden, at the base rectangle, until updatePlacement finds it has a parent.
    widget->hide();
    widget->setGeometry(baseRect);
}

RectControl::RectControl(std::unique_ptr<RectControlPrivate> d)
    : d(std::move(d)) {
    // updatePlacement reaches window() and placedInContent() through this back pointer.
    this->d->q = this;
}

RectControl::~RectControl() {
    // A widget adopted by a window ends with the window's frame; one never adopted ends here.
    if (d->widget && !d->widget->parent()) {
        d->widget->deleteLater();
    }
}

// By default every page shows. updatePlacement asks the container about the control's tab panel
// index.
bool RectControl::showsPage(int) const {
    return true;
}

namespace {
QRect currentRect(const RectControlPrivate& d, const Window* window) {
    const QSize now = windowSize(window, d.baseWindow);
    // With no window the fallback is the base size itself, and an invalid base size gives no
    // stretch, so in both cases dx and dy are 0.
    const int dx = d.baseWindow.isValid() ? now.width() - d.baseWindow.width() : 0;
    const int dy = d.baseWindow.isValid() ? now.height() - d.baseWindow.height() : 0;
    QRect r = d.baseRect;
    // With both sides locked the size follows the window. Base 10..110 (width 100), set in content
    // 400 wide, becomes width 200 when the content is 500 wide. Locked right only, it moves to
    // left 110 instead. Sizes never go below 0.
    if (d.lockRight) {
        if (d.lockLeft) {
            r.setWidth(std::max(0, r.width() + dx));
        } else {
            r.moveLeft(r.left() + dx);
        }
    }
    if (d.lockBottom) {
        if (d.lockTop) {
            r.setHeight(std::max(0, r.height() + dy));
        } else {
            r.moveTop(r.top() + dy);
        }
    }
    return r;
}
} // namespace

int RectControl::Left() const {
    return currentRect(*d, window()).left();
}
int RectControl::Top() const {
    return currentRect(*d, window()).top();
}
int RectControl::Width() const {
    return currentRect(*d, window()).width();
}
int RectControl::Height() const {
    return currentRect(*d, window()).height();
}

namespace {
template <class Change> void rebase(RectControlPrivate& d, const Window* window, Change change) {
    // Applies the change to the rectangle as now shown, then records the content size, so later
    // resizes count from here. With no window the base size becomes invalid, and currentRect adds
    // no stretch until attach sets it.
    QRect r = currentRect(d, window);
    change(r);
    d.baseRect = r;
    d.baseWindow = windowSize(window, QSize());
}
} // namespace

void RectControl::setLeft(int left) {
    rebase(*d, window(), [left](QRect& r) { r.moveLeft(left); });
    d->updatePlacement();
}
void RectControl::setTop(int top) {
    rebase(*d, window(), [top](QRect& r) { r.moveTop(top); });
    d->updatePlacement();
}
void RectControl::setWidth(int width) {
    rebase(*d, window(), [width](QRect& r) { r.setWidth(std::max(0, width)); });
    d->updatePlacement();
}
void RectControl::setHeight(int height) {
    rebase(*d, window(), [height](QRect& r) { r.setHeight(std::max(0, height)); });
    d->updatePlacement();
}

bool RectControl::LockLeft() const {
    return d->lockLeft;
}
void RectControl::setLockLeft(bool lock) {
    // Rebased before the lock changes, so the rectangle shown now is kept under the new lock
    // rather than worked out again from the old base.
    rebase(*d, window(), [](QRect&) {});
    d->lockLeft = lock;
}
bool RectControl::LockTop() const {
    return d->lockTop;
}
void RectControl::setLockTop(bool lock) {
    rebase(*d, window(), [](QRect&) {});
    d->lockTop = lock;
}
bool RectControl::LockRight() const {
    return d->lockRight;
}
void RectControl::setLockRight(bool lock) {
    rebase(*d, window(), [](QRect&) {});
    d->lockRight = lock;
}
bool RectControl::LockBottom() const {
    return d->lockBottom;
}
void RectControl::setLockBottom(bool lock) {
    rebase(*d, window(), [](QRect&) {});
    d->lockBottom = lock;
}

bool RectControl::Visible() const {
    return d->visible;
}
void RectControl::setVisible(bool visible) {
    d->visible = visible;
    d->updatePlacement();
}
bool RectControl::Enabled() const {
    return d->enabled;
}
void RectControl::setEnabled(bool enabled) {
    d->enabled = enabled;
    if (d->widget) {
        d->widget->setEnabled(enabled);
    }
}
std::string RectControl::HelpTag() const {
    return d->helpTag;
}
void RectControl::setHelpTag(const std::string& helpTag) {
    d->helpTag = helpTag;
    if (d->widget) {
        d->widget->setToolTip(toQt(helpTag));
    }
}
int RectControl::TabIndex() const {
    return d->tabIndex;
}
void RectControl::setTabIndex(int tabIndex) {
    d->tabIndex = tabIndex;
}
int RectControl::TabPanelIndex() const {
    return d->tabPanelIndex;
}
void RectControl::setTabPanelIndex(int tabPanelIndex) {
    d->tabPanelIndex = tabPanelIndex;
    d->updatePlacement();
}
std::string RectControl::InitialParent() const {
    return d->parentName;
}

namespace {
RectControl* findContainer(const Window* window, const std::string& name, const RectControl* self) {
    if (!window || name.empty()) {
        return nullptr;
    }
    auto* container = dynamic_cast<RectControl*>(window->ControlByName(name));
    // A control that names itself as container is treated as having none.
    return container == self ? nullptr : container;
}
} // namespace

void RectControl::setInitialParent(const std::string& parentName) {
    d->parentName = parentName;
    Window* w = window();
    // The name is kept even when there is no window or widget yet, or the control is not placed in
    // the content.
    if (!w || !d->widget || !placedInContent()) {
        return;
    }
    // A container that does not exist (yet) leaves the control in the window itself.
    RectControl* container = findContainer(w, parentName, this);
    QWidget* parent =
        container ? RectControlPrivate::widgetOf(container) : WindowPrivate::get(w)->content;
    if (parent && d->widget->parentWidget() != parent) {
        d->widget->setParent(parent);
    }
    d->updatePlacement();
}

void RectControl::Refresh(bool) {
    if (d->widget) {
        d->widget->update();
    }
}

void RectControl::attach(Window* window, std::string name) {
    Control::attach(window, std::move(name));
    if (!window || !d->widget) {
        return;
    }
    // A rectangle set with no window has an invalid base size. It is taken as set against the
    // content's size at the first attach.
    if (!d->baseWindow.isValid()) {
        d->baseWindow = WindowPrivate::get(window)->contentSize();
    }
    if (placedInContent()) {
        d->widget->setParent(WindowPrivate::get(window)->content);
    }
    d->updatePlacement();
}

void RectControlPrivate::updatePlacement() {
    // A widget without a parent would become a top-level window of its own.
    if (!widget || !widget->parentWidget()) {
        if (widget) {
            widget->hide();
        }
        return;
    }
    bool shown = visible;
    if (q->placedInContent()) {
        const QRect r = currentRect(*this, q->window());
        RectControl* container = findContainer(q->window(), parentName, q);
        // The geometry is relative to the parent widget, so the container's current left and top
        // are subtracted. A control at 50,40 in a container at 20,10 sits at 30,30.
        const QPoint origin = container ? QPoint(container->Left(), container->Top()) : QPoint();
        widget->setGeometry(r.translated(-origin));
        // A tab panel index of 0 or less shows on every page. A higher one shows only when the
        // container shows that page.
        if (container && tabPanelIndex > 0) {
            shown = shown && container->showsPage(tabPanelIndex);
        }
    }
    widget->setVisible(shown);
}

void RectControl::setProperty(std::string_view name, const PropertyValue& value) {
    // Each name goes to its setter, so a property set by name gets the same clamping, rebasing and
    // placement as a direct call. Unknown names are ignored.
    if (name == "Left") {
        setLeft(intValue(value));
    } else if (name == "Top") {
        setTop(intValue(value));
    } else if (name == "Width") {
        setWidth(intValue(value));
    } else if (name == "Height") {
        setHeight(intValue(value));
    } else if (name == "LockLeft") {
        setLockLeft(boolValue(value));
    } else if (name == "LockTop") {
        setLockTop(boolValue(value));
    } else if (name == "LockRight") {
        setLockRight(boolValue(value));
    } else if (name == "LockBottom") {
        setLockBottom(boolValue(value));
    } else if (name == "Visible") {
        setVisible(boolValue(value));
    } else if (name == "Enabled") {
        setEnabled(boolValue(value));
    } else if (name == "HelpTag") {
        setHelpTag(stringValue(value));
    } else if (name == "TabIndex") {
        setTabIndex(intValue(value));
    } else if (name == "TabPanelIndex") {
        setTabPanelIndex(intValue(value));
    } else if (name == "InitialParent") {
        setInitialParent(stringValue(value));
    }
    // Name repeats the registered name; fonts, data binding, focus rings and the like carry no
    // choice of the windows built on this layer.
}
