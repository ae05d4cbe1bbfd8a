/*
 * Each repaint of the widget draws three layers in order: the backdrop picture, what the Paint
 * handler draws through a Graphics bound to the live painter, and a persistent ARGB image that
 * Canvas::Graphics() draws into. CanvasPrivate owns that image and the Graphics bound to it. The
 * widget reaches the canvas and its data through two raw pointers that the Canvas destructor
 * clears, so later events on the widget reach neither. Refresh empties the image but keeps its
 * size.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/RectControlPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

using namespace ui_support;

namespace {
class CanvasWidget : public QWidget {
public:
    Canvas* owner = nullptr;
    CanvasPrivate* data = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A MouseDown handler that returns true claims the press; otherwise the toolkit's default
    // handling runs.
    void mousePressEvent(QMouseEvent* event) override {
        bool claimed = false;
        if (owner && owner->MouseDown.isBound()) {
            Canvas* canvas = owner;
            const QPoint at = event->position().toPoint();
            deliver(canvas->window(),
                    [&] { claimed = canvas->MouseDown(*canvas, at.x(), at.y()); });
        }
        if (!claimed) {
            QWidget::mousePressEvent(event);
        }
    }
};
} // namespace

struct CanvasPrivate {
    CanvasWidget* widget = nullptr;
    std::shared_ptr<Picture> backdrop;
    // What was drawn straight onto the canvas; transparent where nothing was.
    std::shared_ptr<QImage> drawn = std::make_shared<QImage>();
    std::unique_ptr<::Graphics> graphics;

    // Keeps the image at the widget's size, copying the old content to the top-left corner;
    // growing from 100x50 to 80x80 keeps the 80x50 overlap, and the rest starts transparent.
    void fitDrawn(QSize size) {
        if (drawn->size() == size) {
            return;
        }
        // A zero size becomes 1x1, so once fitted the image is never null.
        QImage resized(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        if (!drawn->isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, *drawn);
        }
        *drawn = std::move(resized);
    }
};

void CanvasWidget::paintEvent(QPaintEvent*) {
    // While this scope lives, the unhandled-exception report defers its message box.
    PaintScope scope;
    QPainter painter(this);
    if (!data) {
        return;
    }
    if (data->backdrop) {
        painter.drawImage(0, 0, *PicturePrivate::get(data->backdrop.get())->image);
    }
    if (owner && owner->Paint.isBound()) {
        Canvas* canvas = owner;
        ::Graphics g(GraphicsPrivate::onPainter(&painter, size()));
        // The handler's pen, brush or transform changes end here and do not leak into the drawn
        // layer.
        painter.save();
        deliver(canvas->window(), [&] { canvas->Paint(*canvas, g); });
        painter.restore();
    }
    if (!data->drawn->isNull()) {
        painter.drawImage(0, 0, *data->drawn);
    }
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The image stays null until Graphics() is first called, so a canvas never drawn on keeps no
    // image.
    if (data && !data->drawn->isNull()) {
        data->fitDrawn(size());
    }
}

Canvas::Canvas()
    : RectControl(std::make_unique<RectControlPrivate>(new CanvasWidget))
    , d(std::make_unique<CanvasPrivate>()) {
    d->widget = static_cast<CanvasWidget*>(widget());
    d->widget->owner = this;
    d->widget->data = d.get();
}

Canvas::~Canvas() {
    if (widget()) {
        d->widget->owner = nullptr;
        d->widget->data = nullptr;
    }
}

std::shared_ptr<Picture> Canvas::Backdrop() const {
    return d->backdrop;
}

void Canvas::setBackdrop(std::shared_ptr<Picture> picture) {
    d->backdrop = std::move(picture);
    RectControl::Refresh(false);
}

// The image is refitted on every call, but the Graphics is made once; its callback repaints the
// widget after drawing and does nothing once the QPointer sees the widget gone.
Graphics& Canvas::Graphics() {
    d->fitDrawn(QSize(Width(), Height()));
    if (!d->graphics) {
        QPointer<QWidget> target = widget();
        d->graphics = std::make_unique<::Graphics>(GraphicsPrivate::onImage(d->drawn, [target] {
            if (target) {
                target->update();
            }
        }));
    }
    return *d->graphics;
}

// The image is cleared to transparent, not released, so the existing Graphics still draws on it.
void Canvas::Refresh(bool eraseBackground) {
    if (!d->drawn->isNull()) {
        d->drawn->fill(Qt::transparent);
    }
    RectControl::Refresh(eraseBackground);
}

void Canvas::setProperty(std::string_view name, const PropertyValue& value) {
    RectControl::setProperty(name, value);
}
