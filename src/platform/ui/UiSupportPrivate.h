#pragma once

// Conversions and dispatch helpers shared by the layer's sources; not part of its interface.

#include "platform/core/LayoutDescription.h"
#include "platform/core/UnhandledException.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Window;

namespace ui_support {

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) {
    return text.toStdString();
}
inline QColor toQt(Color color) {
    return QColor(color.red(), color.green(), color.blue());
}
inline Color fromQt(const QColor& color) {
    return Color{(static_cast<std::uint32_t>(color.red()) << 16) |
                 (static_cast<std::uint32_t>(color.green()) << 8) |
                 static_cast<std::uint32_t>(color.blue())};
}

// Property values as the vocabulary types them; a value of another type gives the default.
int intValue(const PropertyValue& value);
bool boolValue(const PropertyValue& value);
std::string stringValue(const PropertyValue& value);
Color colorValue(const PropertyValue& value);

// Runs a handler of the system from the event loop: keeps the window alive while it runs and
// reports whatever escapes it. Returns false when something escaped.
bool deliver(Window* window, const std::function<void()>& handler);
// Whether a handler that deliver() runs is running.
bool inHandler();

// Gives the waits that hold the user interface (platform/core/UserInterfaceHold.h) their
// paints and busy pointer; once per process.
void installHoldActions();

// While the toolkit paints, a report must not open a modal message box inside the paint.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    static bool active();
};

// Qt's mnemonic text for a caption: kept as written, "&&" is one ampersand in both.
inline QString mnemonicText(const std::string& text) {
    return toQt(text);
}

} // namespace ui_support
