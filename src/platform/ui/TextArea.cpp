#include "platform/ui/TextArea.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QEvent>
#include <QPlainTextEdit>

using namespace ui_support;

// The text lives here, as the system wrote it; the editor shows a copy. A hidden text area
// serves as a store for whole camera pages, and laying such a page out in an editor nobody sees
// would cost more than the page's requests, so a hidden editor is brought up to date only when
// it is shown.
struct TextAreaPrivate : QObject {
    QPlainTextEdit* edit = nullptr;
    std::string text;
    bool editorStale = false;
    bool settingFromCode = false;
    Color textColor{};
    Color backColor{0xFFFFFF};

    void showText() {
        editorStale = false;
        settingFromCode = true;
        edit->setPlainText(toQt(text));
        settingFromCode = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit && event->type() == QEvent::Show && editorStale) {
            showText();
        }
        return false;
    }
};

TextArea::TextArea()
    : RectControl(std::make_unique<RectControlPrivate>(new QPlainTextEdit))
    , d(std::make_unique<TextAreaPrivate>()) {
    d->edit = static_cast<QPlainTextEdit*>(widget());
    d->edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    d->edit->installEventFilter(d.get());
    QObject::connect(d->edit, &QPlainTextEdit::textChanged, d.get(), [this] {
        if (!d->settingFromCode) {
            d->text = fromQt(d->edit->toPlainText());
            deliver(window(), [this] { TextChange(*this); });
        }
    });
}

TextArea::~TextArea() = default;

std::string TextArea::Text() const {
    return d->text;
}

void TextArea::setText(const std::string& text) {
    d->text = text;
    if (widget() && d->edit->isVisible()) {
        d->showText();
    } else {
        d->editorStale = true;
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
