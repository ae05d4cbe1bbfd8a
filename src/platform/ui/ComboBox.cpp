/*
 * Wraps an editable QComboBox so that only typing, choosing a row or code setting the text raises
 * TextChanged. Code changes run with the silent flag up, which mutes the toolkit's
 * currentTextChanged; setText and setListIndex then raise the event themselves, synchronously and
 * only on a real change. Row changes raise nothing and restore the text if the toolkit altered it.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

using namespace ui_support;

// The connection made in the constructor uses context as its receiver, so it is dropped when this
// struct is destroyed and its lambda can no longer reach a dead control.
struct ComboBoxPrivate {
    QComboBox* combo = nullptr;
    QObject context;
    bool silent = false;
    // Kept even without a widget, so InitialValue reads back what was set.
    std::string initialValue;

    // Runs a change of the rows with the text kept as it was: the toolkit would otherwise
    // put the first row's text into an empty editable combo box.
    template <class F> void keepingText(F&& change) {
        const QString text = combo->currentText();
        silent = true;
        change();
        if (combo->currentText() != text) {
            combo->setEditText(text);
        }
        silent = false;
    }
};

ComboBox::ComboBox()
    : RectControl(std::make_unique<RectControlPrivate>(new QComboBox))
    , d(std::make_unique<ComboBoxPrivate>()) {
    d->combo = static_cast<QComboBox*>(widget());
    // NoInsert keeps a typed text from becoming a new row, and removing the completer keeps rows
    // from being filled in while typing.
    d->combo->setEditable(true);
    d->combo->setInsertPolicy(QComboBox::NoInsert);
    d->combo->setCompleter(nullptr);
    // Typed edits and rows chosen by the user arrive here, delivered through the window.
    QObject::connect(d->combo, &QComboBox::currentTextChanged, &d->context, [this] {
        if (!d->silent) {
            deliver(window(), [this] { TextChanged(*this); });
        }
    });
}

ComboBox::~ComboBox() = default;

std::string ComboBox::Text() const {
    return widget() ? fromQt(d->combo->currentText()) : std::string();
}

void ComboBox::setText(const std::string& text) {
    if (!widget()) {
        return;
    }
    d->silent = true;
    // Compared before the edit, because afterwards the texts are equal.
    const bool changed = d->combo->currentText() != toQt(text);
    d->combo->setEditText(toQt(text));
    d->silent = false;
    // From code the event comes synchronously, once, and only for a real change.
    if (changed) {
        TextChanged(*this);
    }
}

void ComboBox::AddRow(const std::string& row) {
    if (widget()) {
        d->keepingText([&] { d->combo->addItem(toQt(row)); });
    }
}

void ComboBox::DeleteAllRows() {
    if (widget()) {
        d->keepingText([&] { d->combo->clear(); });
    }
}

int ComboBox::ListCount() const {
    return widget() ? d->combo->count() : 0;
}

std::string ComboBox::List(int row) const {
    // ListCount is 0 without a widget, so any row then throws.
    if (row < 0 || row >= ListCount()) {
        throw OutOfBoundsException("combo box row " + std::to_string(row) + " does not exist");
    }
    return fromQt(d->combo->itemText(row));
}

int ComboBox::ListIndex() const {
    if (!widget()) {
        return -1;
    }
    const int index = d->combo->currentIndex();
    // A typed text that no row holds means no row is chosen.
    if (index < 0 || d->combo->itemText(index) != d->combo->currentText()) {
        return -1;
    }
    return index;
}

void ComboBox::setListIndex(int index) {
    // Out-of-range indexes, -1 included, are ignored without an error.
    if (!widget() || index < 0 || index >= d->combo->count()) {
        return;
    }
    const std::string before = Text();
    d->silent = true;
    d->combo->setCurrentIndex(index);
    // Needed because setCurrentIndex does nothing when the index is already current, which would
    // leave a typed text in place.
    d->combo->setEditText(d->combo->itemText(index));
    d->silent = false;
    if (Text() != before) {
        TextChanged(*this);
    }
}

std::string ComboBox::InitialValue() const {
    return d->initialValue;
}

void ComboBox::setInitialValue(const std::string& value) {
    d->initialValue = value;
    if (!widget()) {
        return;
    }
    // Any line ending splits: "a\r\nb\nc" gives three rows, and "a\n" gives "a" and an empty row;
    // an empty value gives no rows at all.
    d->keepingText([&] {
        d->combo->clear();
        if (value.empty()) {
            return;
        }
        const QStringList rows =
            toQt(value).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& row : rows) {
            d->combo->addItem(row);
        }
    });
}

// Only these three names are handled here; every other name goes to RectControl.
void ComboBox::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "InitialValue") {
        setInitialValue(stringValue(value));
    } else if (name == "ListIndex") {
        setListIndex(intValue(value));
    } else if (name == "Text") {
        setText(stringValue(value));
    } else {
        RectControl::setProperty(name, value);
    }
}
