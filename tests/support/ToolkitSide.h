#pragma once

// The toolkit side of a control, reached through the platform's private side, which the tests
// drive and inspect as a user's input and eyes would.

#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/ViewHostPrivate.h"

inline QWidget* widgetOf(const RectControl& control) {
    return RectControlPrivate::widgetOf(&control);
}

// The widget the user sees and works with: for a control that makes its view when first shown
// (the media list's table), that view, nullptr until then.
inline QWidget* viewOf(const RectControl& control) {
    return ViewHost::viewOf(widgetOf(control));
}
