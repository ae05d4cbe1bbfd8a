/*
 * Builds a small playable MP4 in memory whose frames are JPEG pictures drawn with Qt. sampleMovie
 * renders every frame first, because the sample-size table needs each JPEG's byte count. It then
 * writes the fields of one video track into strings and wraps them in nested boxes with box() and
 * fullBox(). The result is ftyp, then moov, then a single mdat that holds all frames back to back.
 * put32 and put16 write the big-endian integers that every field here uses.
 */
#include "SampleMovie.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <vector>

namespace {

// Most significant byte first: 0x00010000 gives the bytes 00 01 00 00.
void put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}
void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

// A box: its size, its type, its body.
std::string box(const char* type, const std::string& body) {
    std::string out;
    // The size counts the 8-byte header as well, so an empty body gives a box of size 8.
    put32(out, static_cast<std::uint32_t>(8 + body.size()));
    out.append(type, 4);
    return out + body;
}
// A full box: a box whose body starts with a version and flags.
std::string fullBox(const char* type, std::uint32_t flags, const std::string& body) {
    std::string head;
    // Version and flags share one 32-bit word whose top byte is the version, left at 0, so flags
    // must fit in 24 bits.
    put32(head, flags); // version 0
    return box(type, head + body);
}

std::string unityMatrix() {
    std::string out;
    // A 3 x 3 identity matrix: the first eight entries are 16.16 fixed point, where 0x00010000 is
    // 1, and the last is 2.30, where 0x40000000 is 1.
    for (std::uint32_t value : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
        put32(out, value);
    }
    return out;
}

std::string frame(int width, int height, int index, int frames) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(90, 160, 220));
    sky.setColorAt(1, QColor(30, 60, 110));
    p.fillRect(image.rect(), sky);
    const int bar = width / 8;
    // The bar slides from the left edge on the first frame to the right edge on the last. At 432
    // px wide the bar is 54 px, and frame 30 of 30 puts it at x = 378. max(1, ...) keeps a
    // one-frame movie from dividing by zero.
    p.fillRect((width - bar) * index / std::max(1, frames - 1), 0, bar, height,
               QColor(240, 200, 60));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(std::max(10, height / 6));
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(index + 1));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes.toStdString();
}

} // namespace

std::string sampleMovie(int width, int height, int frames, int fps) {
    std::vector<std::string> pictures;
    for (int i = 0; i < frames; ++i) {
        pictures.push_back(frame(width, height, i, frames));
    }
    // Duration in milliseconds, truncated: 30 frames at 10 fps give 3000.
    const std::uint32_t millis = static_cast<std::uint32_t>(frames * 1000 / fps);

    std::string mvhd;
    put32(mvhd, 0); // creation time
    put32(mvhd, 0); // modification time
    // A movie timescale of 1000 ticks per second makes the next field a duration in milliseconds.
    put32(mvhd, 1000);
    put32(mvhd, millis);
    put32(mvhd, 0x00010000); // rate 1.0
    put16(mvhd, 0x0100);     // volume 1.0
    mvhd.append(10, '\0');
    mvhd += unityMatrix();
    mvhd.append(24, '\0');
    put32(mvhd, 2); // next track

    std::string tkhd;
    put32(tkhd, 0);
    put32(tkhd, 0);
    put32(tkhd, 1); // track 1
    put32(tkhd, 0);
    put32(tkhd, millis);
    tkhd.append(8, '\0');
    put16(tkhd, 0); // layer
    put16(tkhd, 0); // alternate group
    put16(tkhd, 0); // volume: a video track
    put16(tkhd, 0);
    tkhd += unityMatrix();
    // Width and height are 16.16 fixed point, so 432 is written as 432 << 16.
    put32(tkhd, static_cast<std::uint32_t>(width) << 16);
    put32(tkhd, static_cast<std::uint32_t>(height) << 16);

    std::string mdhd;
    put32(mdhd, 0);
    put32(mdhd, 0);
    put32(mdhd, static_cast<std::uint32_t>(fps)); // a tick per frame
    // The media duration in those ticks, one tick per frame.
    put32(mdhd, static_cast<std::uint32_t>(frames));
    put16(mdhd, 0x55C4); // "und"
    put16(mdhd, 0);

    std::string hdlr;
    put32(hdlr, 0);
    hdlr += "vide";
    hdlr.append(12, '\0');
    // The handler name as a null-terminated string.
    hdlr += std::string("VideoHandler") + '\0';

    std::string vmhd;
    put16(vmhd, 0);
    vmhd.append(6, '\0');

    std::string dref;
    put32(dref, 1);
    dref += fullBox("url ", 1, {}); // the data lies in this file

    // A visual sample entry of JPEG frames.
    std::string entry(6, '\0');
    put16(entry, 1); // data reference
    entry.append(16, '\0');
    put16(entry, static_cast<std::uint16_t>(width));
    put16(entry, static_cast<std::uint16_t>(height));
    put32(entry, 0x00480000); // 72 dpi
    put32(entry, 0x00480000);
    put32(entry, 0);
    put16(entry, 1); // one frame per sample
    std::string compressor(32, '\0');
    compressor[0] = 11;
    compressor.replace(1, 11, "Photo - JPEG");
    entry += compressor;
    // Colour depth 24, then the pre-defined value -1 that the sample entry takes.
    put16(entry, 24);
    put16(entry, 0xFFFF);
    std::string stsd;
    put32(stsd, 1);
    stsd += box("jpeg", entry);

    std::string stts;
    // One time-to-sample run: frames samples, each lasting one tick, that is 1/fps second.
    put32(stts, 1);
    put32(stts, static_cast<std::uint32_t>(frames));
    put32(stts, 1);
    std::string stsc;
    // One sample-to-chunk run starting at chunk 1: all frames sit in a single chunk and use sample
    // description 1.
    put32(stsc, 1);
    put32(stsc, 1);
    put32(stsc, static_cast<std::uint32_t>(frames));
    put32(stsc, 1);
    std::string stsz;
    // A common sample size of 0 means that each frame's own size follows, one per picture.
    put32(stsz, 0);
    put32(stsz, static_cast<std::uint32_t>(frames));
    for (const auto& picture : pictures) {
        put32(stsz, static_cast<std::uint32_t>(picture.size()));
    }

    // 28 bytes: the header, the major brand, minor version 0x200 and three compatible brands.
    const std::string ftyp =
        box("ftyp", std::string("isom") + std::string("\0\0\2\0", 4) + "isomiso2mp41");
    // The index before the data: the data's offset depends on the index's size only.
    auto moovWith = [&](std::uint32_t dataOffset) {
        // One chunk, hence one offset: the position in the file where the frames start.
        std::string stco;
        put32(stco, 1);
        put32(stco, dataOffset);
        const std::string stbl = box(
            "stbl", fullBox("stsd", 0, stsd) + fullBox("stts", 0, stts) + fullBox("stsc", 0, stsc) +
                        fullBox("stsz", 0, stsz) + fullBox("stco", 0, stco));
        const std::string minf =
            box("minf", fullBox("vmhd", 1, vmhd) + box("dinf", fullBox("dref", 0, dref)) + stbl);
        const std::string mdia =
            box("mdia", fullBox("mdhd", 0, mdhd) + fullBox("hdlr", 0, hdlr) + minf);
        // Flags 3 mark the track as enabled and as used in the movie.
        const std::string trak = box("trak", fullBox("tkhd", 3, tkhd) + mdia);
        return box("moov", fullBox("mvhd", 0, mvhd) + trak);
    };
    // The offset field has a fixed 32-bit width, so a moov built with 0 is exactly as large as the
    // final one.
    const std::size_t moovSize = moovWith(0).size();
    std::string data;
    for (const auto& picture : pictures) {
        data += picture;
    }
    // The frames start after ftyp, moov and the 8-byte mdat header: 28 + moov size + 8.
    return ftyp + moovWith(static_cast<std::uint32_t>(ftyp.size() + moovSize + 8)) +
           box("mdat", data);
}
