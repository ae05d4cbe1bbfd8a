/*
 * Builds the whole movie in memory before touching the file. Each frame is a one-colour picture
 * that QImage saves as JPEG. The header list holds avih and a stream list of strh and strf. The
 * frames go in as 00dc chunks inside a movi list, and an idx1 index records each frame's offset
 * and size. All of it is wrapped in one RIFF chunk, and the call returns false when the file
 * cannot be opened or nothing is written.
 */
#pragma once

// Writes a small MJPEG AVI movie, for playing a real movie in tests without any encoder.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace mjpeg_avi {

// Little-endian: 0x12345678 is appended as 78 56 34 12.
inline void put32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
// Little-endian, low byte first.
inline void put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}
// Four id bytes, then the body size, then the body, padded to an even length; the size leaves the
// pad out, so a 5-byte body gives 14 bytes with a size field of 5.
inline QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray out(id, 4);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) {
        out.append('\0');
    }
    return out;
}
// The four type bytes are part of the body, so the LIST size counts them.
inline QByteArray list(const char* type, const QByteArray& body) {
    return chunk("LIST", QByteArray(type, 4) + body);
}

// frames pictures of width × height at fps frames a second.
inline bool write(const QString& path, int width, int height, int frames, int fps) {
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < frames; ++i) {
        QImage image(width, height, QImage::Format_RGB32);
        // The hue steps 36 degrees a frame, so frames 0 and 10 share a colour.
        image.fill(QColor::fromHsv((i * 36) % 360, 200, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        jpegs.push_back(bytes);
    }
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    const auto n = static_cast<std::uint32_t>(frames);

    QByteArray avih;
    for (std::uint32_t v :
         {1000000u / fps, 0u, 0u, 0x10u, n, 0u, 1u, w * h * 3, w, h, 0u, 0u, 0u, 0u}) {
        put32(avih, v);
    }
    QByteArray strh("vidsMJPG", 8);
    for (std::uint32_t v :
         {0u, 0u, 0u, 1u, static_cast<std::uint32_t>(fps), 0u, n, w * h * 3, 0xFFFFFFFFu, 0u}) {
        put32(strh, v);
    }
    put16(strh, 0);
    put16(strh, 0);
    // Width and height are cut to 16 bits here.
    put16(strh, static_cast<std::uint16_t>(width));
    put16(strh, static_cast<std::uint16_t>(height));
    QByteArray strf;
    // 40 is strf's own length: three 32-bit values, two 16-bit ones, four bytes of code and five
    // more 32-bit values make 12 + 4 + 4 + 20.
    put32(strf, 40);
    put32(strf, w);
    put32(strf, h);
    put16(strf, 1);
    put16(strf, 24);
    strf += QByteArray("MJPG", 4);
    for (std::uint32_t v : {w * h * 3, 0u, 0u, 0u, 0u}) {
        put32(strf, v);
    }
    const QByteArray header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    // Starts with its type code, so offsets are counted from it: the first frame sits at 4, and
    // each next one 8 bytes plus the even-padded size further on.
    QByteArray movi("movi", 4);
    QByteArray index;
    for (const QByteArray& jpeg : jpegs) {
        index += QByteArray("00dc", 4);
        put32(index, 0x10);
        put32(index, static_cast<std::uint32_t>(movi.size()));
        put32(index, static_cast<std::uint32_t>(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    // movi already holds its type, so it is wrapped as a plain LIST chunk.
    const QByteArray body =
        QByteArray("AVI ", 4) + header + chunk("LIST", movi) + chunk("idx1", index);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // write gives the byte count or -1; any positive count counts as success.
    return file.write(chunk("RIFF", body)) > 0;
}

} // namespace mjpeg_avi
