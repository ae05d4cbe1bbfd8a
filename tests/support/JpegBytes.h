#pragma once

// Real JPEG bytes made by the test: a photo in four coloured quarters, so a drawing of it shows
// whether it was stretched, cut or turned; and the same bytes with another size in their header.

#include "platform/core/LayoutDescription.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <string>

// Top left, top right, bottom left, bottom right.
inline const QColor kQuarterColors[4] = {QColor(0xE0, 0x20, 0x20), QColor(0x20, 0x40, 0xE0),
                                         QColor(0x20, 0xC0, 0x40), QColor(0xF0, 0xE0, 0x20)};

// The image encoded in `format` ("JPEG", "PNG", "BMP", ...), as a file of that format holds it.
inline std::string encodedBytes(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

inline std::string jpegBytes(int width, int height, int quality = 90) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    const int halfW = width / 2;
    const int halfH = height / 2;
    p.fillRect(0, 0, halfW, halfH, kQuarterColors[0]);
    p.fillRect(halfW, 0, width - halfW, halfH, kQuarterColors[1]);
    p.fillRect(0, halfH, halfW, height - halfH, kQuarterColors[2]);
    p.fillRect(halfW, halfH, width - halfW, height - halfH, kQuarterColors[3]);
    p.end();
    return encodedBytes(image, "JPEG", quality);
}

// The bytes with the frame header (SOF0..SOF2) claiming width x height; the scan data stays
// that of the real, smaller picture.
inline std::string withClaimedSize(std::string bytes, int width, int height) {
    for (std::size_t i = 2; i + 9 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        const std::size_t length = (static_cast<unsigned char>(bytes[i + 2]) << 8) |
                                   static_cast<unsigned char>(bytes[i + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width & 0xFF);
            return bytes;
        }
        i += 2 + length;
    }
    std::abort(); // no frame header: not bytes that jpegBytes made
}

// Colours as a JPEG brings them back: each channel within a few steps.
inline bool nearColor(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
inline bool nearColor(Color a, QColor b, int tolerance = 24) {
    return nearColor(QColor(a.red(), a.green(), a.blue()), b, tolerance);
}
