#pragma once

// Pictures written to take a decoder as long as their bytes allow: JPEG files put together
// segment by segment (empty or one-bit-a-block scans over the largest frame, restart markers
// after every block, tables redefined in bulk) and PNG files whose rows cost the most to unfilter
// or to hand over one by one. Each is at most the 64 MiB a thumbnail's answer may hold.

#include "support/PictureBytes.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace slow_pictures {

inline constexpr std::size_t kAnswerLimit = std::size_t{64} * 1024 * 1024;

// Quantisation table 0 of ones.
inline std::string quantisation() {
    return jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1'));
}

// Huffman tables 0, DC and AC, each of one code of one bit: the DC code says "no difference" and
// the AC code "end of block", so a block costs two bits, a zero each.
inline std::string oneBitTables() {
    std::string counts(16, '\0');
    counts[0] = 1;
    return jpegSegment(0xC4, std::string(1, '\x00') + counts + std::string(1, '\0') +
                                 std::string(1, '\x10') + counts + std::string(1, '\0'));
}

// A frame of `components` components sampled 1 x 1 (grey with one).
inline std::string frame(unsigned marker, int width, int height, int components) {
    std::string payload = std::string(1, '\x08') + bigEndian16(static_cast<unsigned>(height)) +
                          bigEndian16(static_cast<unsigned>(width)) +
                          std::string(1, static_cast<char>(components));
    for (int c = 1; c <= components; ++c) {
        payload += {static_cast<char>(c), '\x11', '\0'};
    }
    return jpegSegment(marker, payload);
}

// A scan header over components 1..count with tables 0, and the coefficient band it codes.
inline std::string scan(int count, int first, int last, int high = 0, int low = 0) {
    std::string payload(1, static_cast<char>(count));
    for (int c = 1; c <= count; ++c) {
        payload += {static_cast<char>(c), '\0'};
    }
    payload +=
        {static_cast<char>(first), static_cast<char>(last), static_cast<char>(high << 4 | low)};
    return jpegSegment(0xDA, payload);
}

inline std::string start(unsigned marker, int width, int height, int components) {
    return "\xFF\xD8" + quantisation() + frame(marker, width, height, components) + oneBitTables();
}

inline std::int64_t blocks(int width, int height) {
    return std::int64_t{(width + 7) / 8} * ((height + 7) / 8);
}

// A progressive grey frame followed by `scans` scans of the DC coefficient without data, as many
// as fit in `bytes`: the decoder still walks every block of every scan.
inline std::string emptyScans(int width, int height, std::size_t bytes) {
    std::string jpeg = start(0xC2, width, height, 1);
    const std::string one = scan(1, 0, 0);
    while (jpeg.size() + one.size() + 2 <= bytes) {
        jpeg += one;
    }
    return jpeg + "\xFF\xD9";
}

// `scans` progressive scans of the DC coefficient over a grey frame, each with one bit for every
// block, so that the decoder decodes every block rather than filling them in.
inline std::string oneBitScans(int width, int height, int scans) {
    std::string jpeg = start(0xC2, width, height, 1);
    const std::string data(static_cast<std::size_t>((blocks(width, height) + 7) / 8), '\0');
    for (int s = 0; s < scans; ++s) {
        jpeg += scan(1, 0, 0) + data;
    }
    return jpeg + "\xFF\xD9";
}

// A baseline frame of `components` whose one scan spends two bits a block.
inline std::string twoBitBaseline(int width, int height, int components) {
    const std::int64_t all = blocks(width, height) * components;
    return start(0xC0, width, height, components) + scan(components, 0, 63) +
           std::string(static_cast<std::size_t>((all * 2 + 7) / 8), '\0') + "\xFF\xD9";
}

// A grey baseline frame whose every coefficient is coded, in two bits each: the densest
// Huffman-coded data, as much as `bytes` holds (the blocks past it are filled in).
inline std::string denseBaseline(int width, int height, std::size_t bytes) {
    std::string counts(16, '\0');
    counts[0] = 1;
    const std::string tables =
        jpegSegment(0xC4, std::string(1, '\x00') + counts + std::string(1, '\0') +
                              std::string(1, '\x10') + counts + std::string(1, '\x01'));
    return "\xFF\xD8" + quantisation() + frame(0xC0, width, height, 1) + tables + scan(1, 0, 63) +
           std::string(bytes, '\0') + "\xFF\xD9";
}

// A grey baseline frame with a restart after every block, each restart marker present.
inline std::string restartEveryBlock(int width, int height) {
    std::string jpeg =
        start(0xC0, width, height, 1) + jpegSegment(0xDD, bigEndian16(1)) + scan(1, 0, 63);
    const std::int64_t count = blocks(width, height);
    jpeg.reserve(jpeg.size() + static_cast<std::size_t>(count) * 3);
    for (std::int64_t b = 0; b < count; ++b) {
        jpeg += '\x3F'; // two zero bits, padded with ones
        if (b + 1 < count) {
            jpeg += {'\xFF', static_cast<char>(0xD0 + b % 8)};
        }
    }
    return jpeg + "\xFF\xD9";
}

// The same restart interval with no data at all: every restart is looked for and missed.
inline std::string restartsMissing(int width, int height) {
    return start(0xC0, width, height, 1) + jpegSegment(0xDD, bigEndian16(1)) + scan(1, 0, 63) +
           "\xFF\xD9";
}

// Arithmetic-coded scans over a grey frame: the decoder makes out as many decisions from
// missing data as from real, so a scan without data costs what its band asks for.
inline std::string arithmeticScans(unsigned marker, int width, int height, int scans, int first,
                                   int last, std::string data = {}) {
    std::string jpeg = "\xFF\xD8" + quantisation() + frame(marker, width, height, 1);
    for (int s = 0; s < scans; ++s) {
        jpeg += scan(1, first, last) + data;
    }
    return jpeg + "\xFF\xD9";
}

// `count` copies of `repeated` between the tables and the scan of a small baseline picture.
inline std::string withSegments(const std::string& repeated, std::size_t count) {
    std::string jpeg = "\xFF\xD8" + quantisation() + frame(0xC0, 64, 64, 1);
    jpeg.reserve(jpeg.size() + repeated.size() * count + 1024);
    for (std::size_t i = 0; i < count; ++i) {
        jpeg += repeated;
    }
    return jpeg + oneBitTables() + scan(1, 0, 63) + std::string(16, '\0') + "\xFF\xD9";
}

// Huffman table definitions of the largest kind: four tables of 256 codes in one segment.
inline std::string fullTables() {
    std::string payload;
    for (int table = 0; table < 4; ++table) {
        std::string counts(16, '\0');
        counts[7] = '\xFF'; // 255 codes of 8 bits and one of 9: a complete code
        counts[8] = '\x01';
        payload += std::string(1, static_cast<char>((table / 2) << 4 | table % 2)) + counts;
        for (int symbol = 0; symbol < 256; ++symbol) {
            payload += static_cast<char>(symbol);
        }
    }
    return jpegSegment(0xC4, payload);
}

struct PngShape {
    int width = 0;
    int height = 0;
    int depth = 8;
    int colour = 6; // RGBA
    bool interlaced = false;
    std::size_t idatSize = 1 << 16; // bytes of compressed data per IDAT chunk
};

inline int pngChannels(int colour) {
    return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
}

// The PNG of that shape whose every row (every row of every pass when interlaced) is filtered
// with Paeth, the costliest filter to undo, over bytes that compress to nothing.
inline std::string paethPng(const PngShape& s) {
    const std::int64_t rowBytes = (std::int64_t{s.width} * pngChannels(s.colour) * s.depth + 7) / 8;
    // Every pass's rows together hold no more than the image and one filter byte per row
    // and pass: a stream of that many bytes, all Paeth filters and zeros, is too long by the
    // passes' rounding at most, which the decoder reads past.
    const std::int64_t rows = s.interlaced ? std::int64_t{s.height} * 2 : s.height;
    QByteArray raw(static_cast<qsizetype>(rows * (rowBytes + 1)), '\0');
    for (std::int64_t r = 0; r < rows; ++r) {
        raw[static_cast<qsizetype>(r * (rowBytes + 1))] = 4;
    }
    if (!s.interlaced) {
        // Exactly the rows: nothing for the decoder to read past.
        raw.truncate(static_cast<qsizetype>(std::int64_t{s.height} * (rowBytes + 1)));
    }
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    raw.clear();
    const std::string header = bigEndian32(static_cast<std::uint32_t>(s.width)) +
                               bigEndian32(static_cast<std::uint32_t>(s.height)) +
                               std::string{static_cast<char>(s.depth), static_cast<char>(s.colour),
                                           '\0', '\0', static_cast<char>(s.interlaced ? 1 : 0)};
    std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header);
    for (qsizetype at = 0; at < zlib.size(); at += static_cast<qsizetype>(s.idatSize)) {
        png += pngChunk("IDAT", zlib.mid(at, static_cast<qsizetype>(s.idatSize)).toStdString());
    }
    return png + pngChunk("IEND", "");
}

// A small PNG whose image data comes after `count` empty data chunks.
inline std::string manyChunksPng(int count) {
    const std::string png = paethPng({64, 64, 8, 6, false, 1 << 20});
    constexpr std::size_t kAfterHeader = 8 + 25;
    const std::string empty = pngChunk("IDAT", "");
    std::string chunks;
    chunks.reserve(empty.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        chunks += empty;
    }
    return png.substr(0, kAfterHeader) + chunks + png.substr(kAfterHeader);
}

// A small PNG whose image data goes on for `bytes` after the picture is complete, in chunks of
// the largest size a writer uses.
inline std::string pngWithDataAfterImage(std::size_t bytes) {
    const std::string png = paethPng({64, 64, 8, 6, false, 1 << 20});
    const std::size_t end = png.size() - 12;
    std::string more;
    const std::string one = pngChunk("IDAT", std::string(1 << 20, '\x55'));
    while (more.size() + one.size() <= bytes) {
        more += one;
    }
    return png.substr(0, end) + more + png.substr(end);
}

} // namespace slow_pictures
