#include "platform/ui/TextArea.h"

#include "platform/ui/UiSupport.h"

#include <QPlainTextEdit>

using namespace ui_support;

struct TextAreaPrivate {
    QPlainTextEdit* edit = nullptr;
    QObject context;
    bool settingFromCode = false;
    Color textColor{};
    Color backColor{0xFFFFFF};
};

TextArea::TextArea()
    : RectControl(new QPlainTextEdit)
    , d(std::make_unique<TextAreaPrivate>()) {
    d->edit = static_cast<QPlainTextEdit*>(widget());
    d->edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(d->edit, &QPlainTextEdit::textChanged, &d->context, [this] {
        if (!d->settingFromCode) {
            deliver(window(), [this] { TextChange(*this); });
        }
    });
}

TextArea::~TextArea() = default;

std::string TextArea::Text() const {
    return widget() ? fromQt(d->edit->toPlainText()) : std::string();
}

void TextArea::setText(const std::string& text) {
    if (widget()) {
        d->settingFromCode = true;
        d->edit->setPlainText(toQt(text));
        d->settingFromCode = false;
    }
    // From code the event comes every time, also for an unchanged text, and before setText
    // returns: the stores of the system run their parsers on it.
    TextChange(*this);
}

bool TextArea::MultiLine() const {
    return widget() && d->edit->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TextArea::setMultiLine(bool multiLine) {
    if (widget()) {
        d->edit->setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
}

Color TextArea::TextColor() const {
    return d->textColor;
}

void TextArea::setTextColor(Color color) {
    d->textColor = color;
    if (widget()) {
        QPalette palette = d->edit->palette();
        palette.setColor(QPalette::Text, toQt(color));
        d->edit->setPalette(palette);
    }
}

Color TextArea::BackColor() const {
    return d->backColor;
}

void TextArea::setBackColor(Color color) {
    d->backColor = color;
    if (widget()) {
        QPalette palette = d->edit->palette();
        palette.setColor(QPalette::Base, toQt(color));
        d->edit->setPalette(palette);
    }
}

bool TextArea::ReadOnly() const {
    return widget() && d->edit->isReadOnly();
}

void TextArea::setReadOnly(bool readOnly) {
    if (widget()) {
        d->edit->setReadOnly(readOnly);
    }
}

void TextArea::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Text") {
        setText(stringValue(value));
    } else if (name == "MultiLine") {
        setMultiLine(boolValue(value));
    } else if (name == "TextColor") {
        setTextColor(colorValue(value));
    } else if (name == "BackColor") {
        setBackColor(colorValue(value));
    } else if (name == "ReadOnly") {
        setReadOnly(boolValue(value));
    } else if (name == "ScrollBarVertical" && widget()) {
        d->edit->setVerticalScrollBarPolicy(boolValue(value) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    } else if (name == "ScrollBarHorizontal" && widget()) {
        d->edit->setHorizontalScrollBarPolicy(boolValue(value) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    } else {
        RectControl::setProperty(name, value);
    }
}
