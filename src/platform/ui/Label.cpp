#include "platform/ui/Label.h"

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

using namespace ui_support;

namespace {
// A label lays out only what it could ever show: more characters than any label fits on any
// screen, while a text of many megabytes, which a camera may send, would cost the toolkit's
// layout gigabytes.
constexpr std::size_t kShownBytes = 64 * 1024;

// The text up to kShownBytes, cut before a UTF-8 sequence that would not fit whole.
std::string_view shownPart(std::string_view text) {
    if (text.size() <= kShownBytes) {
        return text;
    }
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

// Relative luminance of an sRGB colour, as the Web Content Accessibility Guidelines define it.
double relativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The toolkit's greyed text of a disabled label stands at about 1.6 : 1 against the window,
// barely readable. A disabled label shows its own colour faded toward the background, as far
// as the text keeps the 4.5 : 1 that text of ordinary size needs to be read with ease.
QColor greyedText(const QColor& text, const QColor& background) {
    constexpr double kReadable = 4.5;
    constexpr int kSteps = 64;
    QColor greyed = text;
    for (int step = 1; step < kSteps; ++step) {
        const double towards = static_cast<double>(step) / kSteps;
        const auto mix = [towards](int from, int to) {
            return static_cast<int>(std::lround(from + (to - from) * towards));
        };
        // In the screen's 8-bit steps: the contrast measured is the one the text is drawn with.
        const QColor faded(mix(text.red(), background.red()), mix(text.green(), background.green()),
                           mix(text.blue(), background.blue()));
        if (contrastRatio(faded, background) < kReadable) {
            break;
        }
        greyed = faded;
    }
    return greyed;
}

class LabelWidget : public QLabel {
public:
    Label* owner = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        bool claimed = false;
        if (owner && owner->MouseDown.isBound()) {
            Label* label = owner;
            const QPoint at = event->position().toPoint();
            deliver(label->window(), [&] { claimed = label->MouseDown(*label, at.x(), at.y()); });
        }
        if (claimed) {
            event->accept();
        } else {
            QLabel::mousePressEvent(event);
        }
    }
};
} // namespace

struct LabelPrivate {
    LabelWidget* widget = nullptr;
    std::string text; // whole, as set; the widget shows its shownPart
    Color textColor{};
    int textAlign = 0;
};

Label::Label()
    : RectControl(std::make_unique<RectControlPrivate>(new LabelWidget))
    , d(std::make_unique<LabelPrivate>()) {
    d->widget = static_cast<LabelWidget*>(widget());
    d->widget->owner = this;
    // Texts come from the camera as well: never read as markup.
    d->widget->setTextFormat(Qt::PlainText);
    d->widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(Color{});
}

Label::~Label() {
    if (widget()) {
        d->widget->owner = nullptr;
    }
}

std::string Label::Text() const {
    return widget() ? d->text : std::string();
}

void Label::setText(const std::string& text) {
    if (widget()) {
        d->text = text;
        d->widget->setText(toQt(shownPart(text)));
    }
}

Color Label::TextColor() const {
    return d->textColor;
}

void Label::setTextColor(Color color) {
    d->textColor = color;
    if (widget()) {
        QPalette palette = d->widget->palette();
        palette.setColor(QPalette::Active, QPalette::WindowText, toQt(color));
        palette.setColor(QPalette::Inactive, QPalette::WindowText, toQt(color));
        palette.setColor(
            QPalette::Disabled, QPalette::WindowText,
            greyedText(toQt(color), palette.color(QPalette::Disabled, QPalette::Window)));
        d->widget->setPalette(palette);
    }
}

int Label::TextAlign() const {
    return d->textAlign;
}

void Label::setTextAlign(int align) {
    d->textAlign = align;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == 1) {
        horizontal = Qt::AlignHCenter;
    } else if (align == 2) {
        horizontal = Qt::AlignRight;
    }
    if (widget()) {
        d->widget->setAlignment(horizontal | Qt::AlignVCenter);
    }
}

void Label::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Text") {
        setText(stringValue(value));
    } else if (name == "TextColor") {
        setTextColor(colorValue(value));
    } else if (name == "TextAlign") {
        setTextAlign(intValue(value));
    } else if (name == "MultiLine") {
        if (widget()) {
            d->widget->setWordWrap(boolValue(value));
        }
    } else {
        RectControl::setProperty(name, value);
    }
}

void Label::raiseOpenEvent() {
    Open(*this);
}
