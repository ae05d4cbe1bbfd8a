/*
 * Wraps a toolkit progress bar without text, and keeps its own maximum and value so that both read
 * back as set, even while maximum 0 makes the widget an unscaled busy bar. Every setter stores
 * first. Then, when a widget exists, it pushes the range and a value clamped to that range.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QProgressBar>

using namespace ui_support;

struct ProgressBarPrivate {
    QProgressBar* bar = nullptr;
    int maximum = 100;
    int value = 0;
};

ProgressBar::ProgressBar()
    : RectControl(std::make_unique<RectControlPrivate>(new QProgressBar))
    , d(std::make_unique<ProgressBarPrivate>()) {
    d->bar = static_cast<QProgressBar*>(widget());
    d->bar->setRange(0, d->maximum);
    d->bar->setValue(0);
    d->bar->setTextVisible(false);
}

ProgressBar::~ProgressBar() = default;

int ProgressBar::Maximum() const {
    return d->maximum;
}

void ProgressBar::setMaximum(int maximum) {
    d->maximum = std::max(0, maximum);
    // Maximum 0 is a bar without a scale (it shows that work goes on): the value it had stays,
    // and reads back, until a scale comes back.
    if (d->maximum > 0) {
        // With a scale, a value above the new maximum is pulled down to it: a value of 150 and
        // setMaximum(100) leave 100.
        d->value = std::min(d->value, d->maximum);
    }
    if (widget()) {
        d->bar->setRange(0, d->maximum);
        // At maximum 0 the widget is given min(value, 0), which is 0, while the stored value stays
        // as it was.
        d->bar->setValue(std::min(d->value, d->maximum));
    }
}

int ProgressBar::Value() const {
    return d->value;
}

void ProgressBar::setValue(int value) {
    // Negatives become 0. With a scale, the value is held to the maximum. Without one, any value
    // is kept for when a scale returns: setValue(70) at maximum 0, then setMaximum(50), reads back
    // 50.
    d->value = d->maximum > 0 ? std::clamp(value, 0, d->maximum) : std::max(0, value);
    if (widget()) {
        d->bar->setValue(std::min(d->value, d->maximum));
    }
}

void ProgressBar::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Maximum") {
        setMaximum(intValue(value));
    } else if (name == "Value") {
        setValue(intValue(value));
    } else {
        RectControl::setProperty(name, value);
    }
}
