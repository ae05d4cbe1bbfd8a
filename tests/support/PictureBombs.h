#pragma once

// Pictures made by the test that are as large as their header says, or that say more than they
// are: JPEG files of any sampling and coding, written a row at a time by the JPEG library itself
// (a real 50-megapixel photo without a 200 MB image in memory first), PNG files of any size,
// depth and interlacing written a row at a time, PNG files whose chunks lie about their length
// or inflate far beyond it, and pictures padded inside with tens of MB of segments or chunks
// that a decoder would keep, sent as they are made.

#include "JpegBytes.h"
#include "PictureBytes.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

// Progressive: every scan refines all of the image. Scan per component: sequential, but each
// scan brings one component, so a decoder keeps the whole image's coefficients as well.
enum class JpegCoding { Baseline, Progressive, ScanPerComponent };

// The luma's sampling factors; both chroma components are sampled 1 x 1.
struct Sampling {
    int horizontal;
    int vertical;
};
inline constexpr Sampling k420{2, 2};
inline constexpr Sampling k422{2, 1};
inline constexpr Sampling k444{1, 1};

// A JPEG of the four coloured quarters, made without holding the image.
inline std::string quarterJpeg(int width, int height, JpegCoding coding, Sampling luma,
                               int quality = 90) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors); // a failure here exits: the test's own bytes are wrong
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.comp_info[0].h_samp_factor = luma.horizontal;
    info.comp_info[0].v_samp_factor = luma.vertical;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_scan_info scans[3];
    if (coding == JpegCoding::Progressive) {
        jpeg_simple_progression(&info);
    } else if (coding == JpegCoding::ScanPerComponent) {
        for (int c = 0; c < 3; ++c) {
            scans[c] = jpeg_scan_info{1, {c, 0, 0, 0}, 0, 63, 0, 0};
        }
        info.scan_info = scans;
        info.num_scans = 3;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const bool top = static_cast<int>(info.next_scanline) < height / 2;
        for (int x = 0; x < width; ++x) {
            const QColor colour = kQuarterColors[(top ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            row[3 * x] = static_cast<JSAMPLE>(colour.red());
            row[3 * x + 1] = static_cast<JSAMPLE>(colour.green());
            row[3 * x + 2] = static_cast<JSAMPLE>(colour.blue());
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

inline std::string quarterPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y,
                                kQuarterColors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
        }
    }
    return encodedBytes(image, "PNG");
}

// The PNG with `chunks` right after its header chunk, where a decoder meets them before a pixel.
inline std::string withChunksAfterHeader(const std::string& png, const std::string& chunks) {
    constexpr std::size_t kAfterHeader = 8 + 25;
    return png.substr(0, kAfterHeader) + chunks + png.substr(kAfterHeader);
}

// A 16 x 16 PNG of a few hundred bytes with a text chunk that claims 1.6 GB and holds a few bytes.
inline std::string pngTextLengthLiar() {
    return withChunksAfterHeader(
        quarterPng(16, 16),
        pngChunk("tEXt", std::string("Comment\0", 8) + std::string(40, 'x'), 1'600'000'000));
}

// A 16 x 16 PNG with `count` compressed text chunks ("zTXt" or "iTXt") each inflating to
// `inflated` bytes of text: each chunk is about a thousandth of what it becomes.
inline std::string pngTextBomb(const std::string& type, int count, int inflated) {
    const QByteArray text(inflated, 'A');
    const QByteArray zlib = qCompress(text, 9).mid(4); // without Qt's length prefix
    const std::string head =
        type == "zTXt" ? std::string("Comment\0\0", 9) : std::string("Comment\0\1\0\0\0", 12);
    const std::string one = pngChunk(type, head + zlib.toStdString());
    std::string chunks;
    for (int i = 0; i < count; ++i) {
        chunks += one;
    }
    return withChunksAfterHeader(quarterPng(16, 16), chunks);
}

// A picture sent as `head`, then bulkSize bytes of `bulk` repeated, then `tail`: the camera's
// side of the test holds one repetition, not the tens of MB.
struct StreamedPicture {
    std::string head;
    std::string bulk;
    std::size_t bulkSize = 0;
    std::string tail;
};

// The JPEG with about `bytes` of the largest segments of `marker` (comments, Exif) after its
// start, where the decoder reads them before the frame.
inline StreamedPicture jpegAfterSegments(const std::string& jpeg, unsigned marker,
                                         const std::string& payloadStart, std::size_t bytes) {
    const std::string one =
        jpegSegment(marker, payloadStart + std::string(65533 - payloadStart.size(), 'x'));
    return {jpeg.substr(0, 2), one, bytes / one.size() * one.size(), jpeg.substr(2)};
}

// A 16 x 16 PNG with a suggested palette of `bytes` (6-byte entries) after its header chunk.
inline StreamedPicture pngAfterPalette(std::size_t bytes) {
    const std::string png = quarterPng(16, 16);
    constexpr std::size_t kAfterHeader = 8 + 25;
    const std::string entry("\x10\x20\x30\xFF\x00\x01", 6);
    const std::size_t size = bytes / entry.size() * entry.size();
    const std::string start = std::string("sPLT") + std::string("palette\0\x08", 9);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(start.data()), start.size());
    std::string entries;
    while (entries.size() + entry.size() <= 64 * 1024) {
        entries += entry;
    }
    for (std::size_t left = size; left > 0;) {
        const std::size_t next = std::min(left, entries.size());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(entries.data()), next);
        left -= next;
    }
    return {png.substr(0, kAfterHeader) + bigEndian32(static_cast<std::uint32_t>(9 + size)) + start,
            entry, size, bigEndian32(static_cast<std::uint32_t>(crc)) + png.substr(kAfterHeader)};
}

// An RGBA PNG of the four quarters, 8 or 16 bits a channel, plain or interlaced, compressed a
// row at a time: a file of a few hundred KB however large the picture.
inline std::string quarterPngOf(int width, int height, int depth, bool interlaced) {
    z_stream zlib{};
    deflateInit(&zlib, 6);
    std::string compressed;
    const auto deflateRow = [&](const std::string& row, bool last) {
        zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        zlib.avail_in = static_cast<uInt>(row.size());
        char out[64 * 1024];
        do {
            zlib.next_out = reinterpret_cast<Bytef*>(out);
            zlib.avail_out = sizeof out;
            deflate(&zlib, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out, sizeof out - zlib.avail_out);
        } while (zlib.avail_out == 0 || (last && zlib.avail_in > 0));
    };
    struct Pass {
        int x, y, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    const int channelBytes = depth / 8;
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const Pass pass = passes[p];
        for (int y = pass.y; y < height; y += pass.dy) {
            if (pass.x >= width) {
                break;
            }
            std::string row(1, '\0'); // no filter
            for (int x = pass.x; x < width; x += pass.dx) {
                const QColor c = kQuarterColors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
                for (const int value : {c.red(), c.green(), c.blue(), 255}) {
                    row.append(static_cast<std::size_t>(channelBytes), static_cast<char>(value));
                }
            }
            deflateRow(row, false);
        }
    }
    deflateRow(std::string(), true);
    deflateEnd(&zlib);
    const std::string header = bigEndian32(static_cast<std::uint32_t>(width)) +
                               bigEndian32(static_cast<std::uint32_t>(height)) +
                               std::string{static_cast<char>(depth), '\6', '\0', '\0',
                                           static_cast<char>(interlaced ? 1 : 0)};
    std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header);
    for (std::size_t at = 0; at < compressed.size(); at += 1 << 16) {
        png += pngChunk("IDAT", compressed.substr(at, 1 << 16));
    }
    return png + pngChunk("IEND", "");
}
