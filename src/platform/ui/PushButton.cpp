/*
 * Wraps a toolkit push button. Clicks from the mouse, from Push and from the Escape shortcut all
 * end in clicked, which raises Action through deliver on the owning window. The Cancel flag is
 * stored apart from the shortcut. The shortcut is made on first need, and after that it is only
 * enabled or disabled.
 */
#include "platform/ui/PushButton.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QPointer>
#include <QPushButton>
#include <QShortcut>

using namespace ui_support;

struct PushButtonPrivate {
    QPushButton* button = nullptr;
    // Receiver of the button's and the shortcut's connections. It dies with d, before the base
    // class defers the widget's deletion, so no lambda holding this can run after the control is
    // gone.
    QObject context;
    QPointer<QShortcut> cancelKey;
    bool isCancel = false;
};

PushButton::PushButton()
    : RectControl(std::make_unique<RectControlPrivate>(new QPushButton))
    , d(std::make_unique<PushButtonPrivate>()) {
    d->button = static_cast<QPushButton*>(widget());
    // With auto-default off, focus does not make this the default button; only setDefault does.
    d->button->setAutoDefault(false);
    QObject::connect(d->button, &QPushButton::clicked, &d->context,
                     [this] { deliver(window(), [this] { Action(*this); }); });
}

PushButton::~PushButton() {
    // The shortcut is the button's child, and the button outlives this object. Deleting the
    // shortcut here stops Escape from reaching a gone control. The QPointer is null if the
    // shortcut went already, and deleting null does nothing.
    delete d->cancelKey;
}

std::string PushButton::Caption() const {
    return widget() ? fromQt(d->button->text()) : std::string();
}

void PushButton::setCaption(const std::string& caption) {
    if (widget()) {
        d->button->setText(toQt(caption));
    }
}

bool PushButton::Default() const {
    return widget() && d->button->isDefault();
}

void PushButton::setDefault(bool isDefault) {
    if (widget()) {
        d->button->setDefault(isDefault);
    }
}

bool PushButton::Cancel() const {
    return d->isCancel;
}

void PushButton::setCancel(bool isCancel) {
    d->isCancel = isCancel;
    // Made once, on the first setCancel(true) while a widget exists. Later calls only enable or
    // disable it.
    if (isCancel && !d->cancelKey && widget()) {
        d->cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), d->button);
        // Answers Escape anywhere in the button's window, not only when the button has focus.
        d->cancelKey->setContext(Qt::WindowShortcut);
        QObject::connect(d->cancelKey, &QShortcut::activated, &d->context, [this] { Push(); });
    }
    if (d->cancelKey) {
        d->cancelKey->setEnabled(isCancel);
    }
}

void PushButton::Push() {
    // click() emits clicked, so Push takes the same Action path as a mouse click. A disabled
    // button ignores it.
    if (widget() && d->button->isEnabled()) {
        d->button->click();
    }
}

void PushButton::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        setCaption(stringValue(value));
    } else if (name == "Default") {
        setDefault(boolValue(value));
    } else if (name == "Cancel") {
        setCancel(boolValue(value));
    } else {
        RectControl::setProperty(name, value);
    }
}
