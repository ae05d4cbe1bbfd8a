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
};
