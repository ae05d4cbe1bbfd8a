#include "platform/ui/TextArea.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/ViewHostPrivate.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace ui_support;

// The text lives here, as the system wrote it; the editor shows a copy. A hidden text area
// serves as a store for whole camera pages and most never show: such a store gets no editor
// until it is first shown, and an editor that is hidden is brought up to date only when it is
// shown again, so that storing a page never lays it out in an editor nobody sees.
struct TextAreaPrivate : QObject {
    TextArea* q = nullptr;
    ViewHost* host = nullptr;
    QPointer<QPlainTextEdit> edit;
    std::string text;
    bool editorStale = false;
    bool settingFromCode = false;
    bool multiLine = true;
    bool readOnly = false;
    bool verticalScrollBar = true;
    bool horizontalScrollBar = false;
    Color textColor{};
    Color backColor{0xFFFFFF};

    void shown() {
        if (!edit) {
            makeEditor();
        }
        if (editorStale) {
            showText();
        }
    }

    void makeEditor() {
        edit = new QPlainTextEdit(host);
        host->adopt(edit);
        applyWrap();
        applyReadOnly();
        applyScrollBars();
        applyColors();
        editorStale = true;
        QObject::connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (!settingFromCode) {
                text = fromQt(edit->toPlainText());
                TextArea* area = q;
                deliver(area->window(), [area] { area->TextChange(*area); });
            }
        });
        edit->show();
    }

    bool hasEditor() const { return !edit.isNull(); }

    void showText() {
        editorStale = false;
        settingFromCode = true;
        edit->setPlainText(toQt(text));
        settingFromCode = false;
    }

    void applyWrap() {
        if (hasEditor()) {
            edit->setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        }
    }
    void applyReadOnly() {
        if (hasEditor()) {
            edit->setReadOnly(readOnly);
        }
    }
    void applyScrollBars() {
        if (hasEditor()) {
            edit->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(horizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
        }
    }
    void applyColors() {
        if (hasEditor()) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Text, toQt(textColor));
            palette.setColor(QPalette::Base, toQt(backColor));
            edit->setPalette(palette);
        }
    }
};

TextArea::TextArea()
    : RectControl(std::make_unique<RectControlPrivate>(new ViewHost))
    , d(std::make_unique<TextAreaPrivate>()) {
    d->q = this;
    d->host = static_cast<ViewHost*>(widget());
    d->host->shown = [data = d.get()] {
        data->shown();
    };
}

TextArea::~TextArea() {
    // The window's frame may outlive the control by a moment: its host must not call back.
    if (widget()) {
        d->host->shown = nullptr;
    }
}

std::string TextArea::Text() const {
    return d->text;
}

void TextArea::setText(const std::string& text) {
    d->text = text;
    if (d->hasEditor() && d->edit->isVisible()) {
        d->showText();
    } else {
        d->editorStale = true;
    }
    // From code the event comes every time, also for an unchanged text, and before setText
    // returns: the stores of the system run their parsers on it.
    TextChange(*this);
}

bool TextArea::MultiLine() const {
    return d->multiLine;
}

void TextArea::setMultiLine(bool multiLine) {
    d->multiLine = multiLine;
    d->applyWrap();
}

Color TextArea::TextColor() const {
    return d->textColor;
}

void TextArea::setTextColor(Color color) {
    d->textColor = color;
    d->applyColors();
}

Color TextArea::BackColor() const {
    return d->backColor;
}

void TextArea::setBackColor(Color color) {
    d->backColor = color;
    d->applyColors();
}

bool TextArea::ReadOnly() const {
    return d->readOnly;
}

void TextArea::setReadOnly(bool readOnly) {
    d->readOnly = readOnly;
    d->applyReadOnly();
}

bool TextArea::ScrollBarVertical() const {
    return d->verticalScrollBar;
}

bool TextArea::ScrollBarHorizontal() const {
    return d->horizontalScrollBar;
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
    } else if (name == "ScrollBarVertical") {
        d->verticalScrollBar = boolValue(value);
        d->applyScrollBars();
    } else if (name == "ScrollBarHorizontal") {
        d->horizontalScrollBar = boolValue(value);
        d->applyScrollBars();
    } else {
        RectControl::setProperty(name, value);
    }
}
