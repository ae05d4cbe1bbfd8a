/*
 * Implements the drawing calls of a drawing context on top of GraphicsPrivate, which is built
 * either around a painter that someone else holds, with a size given by the caller, or around a
 * shared image with an optional callback for changes. Each drawing method checks its arguments and
 * hands a lambda to paint, which runs it on the held painter or on a painter opened on the image
 * for that one operation. The fore colour lives in the private part and is read inside each
 * lambda.
 */
#include "platform/ui/Graphics.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/UiSupportPrivate.h"

using namespace ui_support;

// While a painter is set, Width and Height return this stored size, whatever the painter's device
// measures.
std::unique_ptr<GraphicsPrivate> GraphicsPrivate::onPainter(QPainter* painter, QSize size) {
    auto d = std::make_unique<GraphicsPrivate>();
    d->painter = painter;
    d->painterSize = size;
    return d;
}

// With no painter, paint opens a painter on the image for each operation and calls changed after
// each one, when it is set; an empty function leaves that call out.
std::unique_ptr<GraphicsPrivate> GraphicsPrivate::onImage(std::shared_ptr<QImage> image,
                                                          std::function<void()> changed) {
    auto d = std::make_unique<GraphicsPrivate>();
    d->image = std::move(image);
    d->changed = std::move(changed);
    return d;
}

Graphics::Graphics(std::unique_ptr<GraphicsPrivate> data)
    : d(std::move(data)) {}

Graphics::~Graphics() = default;

Color Graphics::ForeColor() const {
    return fromQt(d->foreColor);
}

void Graphics::setForeColor(Color color) {
    d->foreColor = toQt(color);
}

// The size comes from the painter size, then the reduced-scale picture size, then the image's
// device-independent size; with none of them, an invalid QSize makes this -1.
int Graphics::Width() const {
    return d->size().width();
}

int Graphics::Height() const {
    return d->size().height();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    d->paint([&](QPainter& p) {
        p.setPen(QPen(d->foreColor, 1));
        p.drawLine(x1, y1, x2, y2);
    });
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    // Zero or negative sizes draw nothing, which also keeps width - 1 below from going under 0.
    if (width <= 0 || height <= 0) {
        return;
    }
    d->paint([&](QPainter& p) {
        p.setPen(QPen(d->foreColor, 1));
        p.setBrush(Qt::NoBrush);
        // The outline lies inside the rectangle, as the fill of the same rectangle does.
        p.drawRect(x, y, width - 1, height - 1);
    });
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    d->paint([&](QPainter& p) { p.fillRect(x, y, width, height, d->foreColor); });
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    d->paint([&](QPainter& p) {
        p.setPen(d->foreColor);
        // y is the text's baseline.
        p.drawText(x, y, toQt(text));
    });
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y) {
    if (!picture) {
        throw NilObjectException("DrawPicture without a picture");
    }
    // Source and destination are both the full Width by Height, so no scaling happens.
    DrawPicture(picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(),
                picture->Height());
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int destWidth,
                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight) {
    if (!picture) {
        throw NilObjectException("DrawPicture without a picture");
    }
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    // A copy, so that a picture can be drawn into itself.
    const PicturePrivate* held = PicturePrivate::get(picture.get());
    const QImage source = *held->image;
    // heldRect converts the requested part before drawing, so drawImage reads the part in the held
    // image's coordinates.
    const QRectF part = held->heldRect(QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    d->paint([&](QPainter& p) {
        // Scaling between the part and the destination is filtered rather than taken from the
        // nearest pixel.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(x, y, destWidth, destHeight), source, part);
    });
}
