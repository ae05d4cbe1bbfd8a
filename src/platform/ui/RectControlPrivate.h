#pragma once

// The toolkit side of a control that occupies a rectangle; platform layer only.

#include "platform/ui/RectControl.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>
#include <string>

struct RectControlPrivate {
    // Takes ownership of the widget until the window adopts it.
    explicit RectControlPrivate(QWidget* widget);

    static RectControlPrivate* get(const RectControl* control) {
        return control ? control->d.get() : nullptr;
    }
    static QWidget* widgetOf(const RectControl* control) {
        const RectControlPrivate* d = get(control);
        return d ? d->widget.data() : nullptr;
    }

    // Recomputes the widget's geometry and visibility from the control's values: after a
    // change of its own, and when the window is resized or a tab page changes.
    void updatePlacement();

    RectControl* q = nullptr;
    QPointer<QWidget> widget;
    // The rectangle in window coordinates as last set, and the window size it was set at:
    // anchoring applies the window's growth since then.
    QRect baseRect{0, 0, 80, 20};
    QSize baseWindow;
    bool lockLeft = true;
    bool lockTop = true;
    bool lockRight = false;
    bool lockBottom = false;
    bool visible = true;
    bool enabled = true;
    std::string helpTag;
    int tabIndex = 0;
    int tabPanelIndex = 0;
    std::string parentName;
};

inline auto RectControl::widget() const {
    return d->widget.data();
}
