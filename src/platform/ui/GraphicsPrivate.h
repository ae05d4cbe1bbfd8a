#pragma once

// The toolkit side of a drawing context; platform layer only.

#include "platform/ui/Graphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

// Draws either through a painter that someone else holds for the time of an event, or onto an
// image with a painter of its own for each operation (so that the image can be read between
// operations).
struct GraphicsPrivate {
    static GraphicsPrivate* get(const ::Graphics* g) { return g->d.get(); }
    static std::unique_ptr<GraphicsPrivate> onPainter(QPainter* painter, QSize size);
    static std::unique_ptr<GraphicsPrivate> onImage(std::shared_ptr<QImage> image,
                                                    std::function<void()> changed = {});

    template <class F> void paint(F&& draw) {
        if (painter) {
            painter->save();
            draw(*painter);
            painter->restore();
        } else if (image && !image->isNull()) {
            QPainter own(image.get());
            if (!ownSize.isEmpty() && ownSize != image->size()) {
                own.scale(qreal(image->width()) / ownSize.width(),
                          qreal(image->height()) / ownSize.height());
            }
            draw(own);
            own.end();
            if (changed) {
                changed();
            }
        }
    }

    QSize size() const {
        if (painter) {
            return painterSize;
        }
        if (!ownSize.isEmpty()) {
            return ownSize;
        }
        return image ? image->deviceIndependentSize().toSize() : QSize();
    }

    QPainter* painter = nullptr;
    QSize painterSize;
    std::shared_ptr<QImage> image;
    std::function<void()> changed;
    // The size of the picture drawn on when its pixels are held at a reduced scale.
    QSize ownSize;
    QColor foreColor = Qt::black;
};
