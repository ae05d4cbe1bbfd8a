/*
 * Wraps a one-line text editor. The editor itself holds the text, so Text reads it back and gives
 * an empty string once the widget is gone. Only the text color is kept on this side, so TextColor
 * answers without a widget.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QLineEdit>

using namespace ui_support;

struct TextFieldPrivate {
    QLineEdit* edit = nullptr;
    QObject context;
    Color textColor{};
};

TextField::TextField()
    : RectControl(std::make_unique<RectControlPrivate>(new QLineEdit))
    , d(std::make_unique<TextFieldPrivate>()) {
    d->edit = static_cast<QLineEdit*>(widget());
    // textEdited fires only for user edits, not for setText. An edit from code therefore raises
    // TextChange once, from setText itself.
    QObject::connect(d->edit, &QLineEdit::textEdited, &d->context,
                     [this] { deliver(window(), [this] { TextChange(*this); }); });
}

TextField::~TextField() = default;

std::string TextField::Text() const {
    return widget() ? fromQt(d->edit->text()) : std::string();
}

void TextField::setText(const std::string& text) {
    if (widget()) {
        d->edit->setText(toQt(text));
    }
    // Raised even when the widget is gone and the text was stored nowhere.
    TextChange(*this);
}

Color TextField::TextColor() const {
    return d->textColor;
}

void TextField::setTextColor(Color color) {
    d->textColor = color;
    if (widget()) {
        QPalette palette = d->edit->palette();
        palette.setColor(QPalette::Text, toQt(color));
        d->edit->setPalette(palette);
    }
}

bool TextField::ReadOnly() const {
    return widget() && d->edit->isReadOnly();
}

void TextField::setReadOnly(bool readOnly) {
    if (widget()) {
        d->edit->setReadOnly(readOnly);
    }
}

void TextField::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Text") {
        setText(stringValue(value));
    } else if (name == "TextColor") {
        setTextColor(colorValue(value));
    } else if (name == "ReadOnly") {
        setReadOnly(boolValue(value));
    } else if (name == "Password" && widget()) {
        // Password and CueText have no getters. They are written straight to the editor.
        d->edit->setEchoMode(boolValue(value) ? QLineEdit::Password : QLineEdit::Normal);
    } else if (name == "CueText" && widget()) {
        d->edit->setPlaceholderText(toQt(stringValue(value)));
    } else {
        RectControl::setProperty(name, value);
    }
}
