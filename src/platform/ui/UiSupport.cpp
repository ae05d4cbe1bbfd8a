/*
 * Reads typed values out of a property variant, giving zero, false, an empty string or a default
 * colour for any other type, and counts the nesting of delivered handlers and of live PaintScopes
 * in two file-level counters.
 */
#include "platform/ui/UiSupportPrivate.h"

#include "platform/ui/Window.h"

#include <variant>

namespace ui_support {

// An int64 outside the int range is clamped rather than wrapped: 5000000000 gives INT32_MAX.
int intValue(const PropertyValue& value) {
    if (const auto* v = std::get_if<std::int64_t>(&value)) {
        if (*v > INT32_MAX) {
            return INT32_MAX;
        }
        if (*v < INT32_MIN) {
            return INT32_MIN;
        }
        return static_cast<int>(*v);
    }
    return 0;
}

bool boolValue(const PropertyValue& value) {
    const auto* v = std::get_if<bool>(&value);
    return v && *v;
}

std::string stringValue(const PropertyValue& value) {
    const auto* v = std::get_if<std::string>(&value);
    return v ? *v : std::string();
}

Color colorValue(const PropertyValue& value) {
    const auto* v = std::get_if<Color>(&value);
    return v ? *v : Color{};
}

namespace {
int handlerDepth = 0;
int paintDepth = 0;
} // namespace

bool deliver(Window* window, const std::function<void()>& handler) {
    // Held only so the window outlives the handler; a window no shared_ptr owns locks to nullptr.
    std::shared_ptr<Window> keepAlive = window ? window->weak_from_this().lock() : nullptr;
    ++handlerDepth;
    const bool ran = callGuarded(handler);
    --handlerDepth;
    return ran;
}

bool inHandler() {
    return handlerDepth > 0;
}

PaintScope::PaintScope() {
    ++paintDepth;
}
PaintScope::~PaintScope() {
    --paintDepth;
}
bool PaintScope::active() {
    return paintDepth > 0;
}

} // namespace ui_support
