#pragma once

// The photo the picture benchmarks measure against, made in memory.

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <random>
#include <string>

// A photo as a 12-megapixel camera takes it: 4000 x 3000, a few MB at quality 90, with detail
// everywhere (grain over gradients and edges), so that it decodes as slowly as a real one.
inline std::string cameraPhoto() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::mt19937 grain(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = static_cast<int>(grain() % 25) - 12;
            line[x] =
                qRgb(std::clamp(x * 255 / 4000 + n, 0, 255), std::clamp(y * 255 / 3000 + n, 0, 255),
                     std::clamp(((x / 50 + y / 50) % 2) * 120 + 60 + n, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes.toStdString();
}
