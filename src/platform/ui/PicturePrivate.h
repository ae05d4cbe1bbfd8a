#pragma once

// The toolkit side of a picture; platform layer only.

#include "platform/ui/Graphics.h"
#include "platform/ui/Picture.h"

#include <QImage>

#include <memory>

struct PicturePrivate {
    static PicturePrivate* get(const Picture* picture) { return picture->d.get(); }

    std::shared_ptr<QImage> image;
    std::unique_ptr<::Graphics> graphics;
    // The picture's own size when its pixels are held at a reduced scale (decoded for a smaller
    // draw); empty when they are held at that size.
    QSize ownSize;

    QSize size() const {
        return ownSize.isEmpty() ? image->deviceIndependentSize().toSize() : ownSize;
    }
    // The held pixels that show the part `rect` of the picture.
    QRectF heldRect(const QRectF& rect) const {
        const QSize own = size();
        if (own == image->size() || own.isEmpty()) {
            return rect;
        }
        const qreal sx = qreal(image->width()) / own.width();
        const qreal sy = qreal(image->height()) / own.height();
        return QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy);
    }
};
