// The PNG side of the picture header: a walk over every chunk up to the end chunk, and the
// memory the toolkit's reader takes for the pixel format it decodes into.
#include "platform/ui/PictureHeader.h"
#include "platform/ui/PictureHeaderBytes.h"

#include <algorithm>

using namespace picture_bytes;

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);
constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;
constexpr std::size_t kChunkFrame = 12; // length, type and checksum around the data

enum Colour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// A chunk the decoder needs: the critical ones (an upper-case first letter; one it does not
// know it refuses) and the transparency, which changes the pixels. The rest it reads and keeps
// (texts, suggested palettes, colour profiles) or skips, and none changes a pixel as drawn.
bool isNeeded(std::string_view type) {
    return (static_cast<unsigned char>(type[0]) & 0x20) == 0 || type == "tRNS";
}

struct Formats {
    std::int64_t decoded; // bytes per pixel of the image the reader decodes into
    std::int64_t scaling; // bytes per pixel of the copy it converts that image to, to scale it
};

// The toolkit's reader decodes 16-bit colour into 8 bytes a pixel, grey into 1 or 2, palettes
// into 1, and 8-bit colour into 4. Before scaling it converts to a premultiplied (or opaque)
// format of its own: a full-size copy, but for the formats it scales as they are.
Formats formatsOf(int colour, int depth, bool transparency) {
    if (colour == Grey) {
        if (depth == 16) {
            return {transparency ? 8 : 2, 8};
        }
        return {1, 4};
    }
    if (colour == Palette) {
        return {1, 4};
    }
    if (depth == 16) {
        const bool opaque = colour == Rgb && !transparency;
        return {8, opaque ? 0 : 8};
    }
    const bool opaque = colour == Rgb && !transparency;
    return {4, opaque ? 0 : 4};
}

} // namespace

PictureHeader PictureHeader::readPng(std::string_view bytes) {
    PictureHeader header;
    header.m_format = Format::Png;
    std::size_t at = kPngSignature.size();
    std::size_t keptFrom = 0;
    int chunks = 0;
    for (;;) {
        if (at + 8 > bytes.size()) {
            return refused(Format::Png, Refusal::CutShort); // no end chunk
        }
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > kMaxLength) {
            return refused(Format::Png, Refusal::Malformed);
        }
        // A chunk claiming more than the data holds: the decoder would take the memory first.
        if (length + kChunkFrame > bytes.size() - at) {
            return refused(Format::Png, Refusal::CutShort);
        }
        if (++chunks > kMaxSegments) {
            return refused(Format::Png, Refusal::TooMuchWork);
        }
        const std::string_view data = bytes.substr(at + 8, length);
        if (chunks == 1) {
            if (type != "IHDR" || length != 13) {
                return refused(Format::Png, Refusal::Malformed);
            }
            const std::uint32_t width = bigEndian32(data, 0);
            const std::uint32_t height = bigEndian32(data, 4);
            const unsigned depth = byteAt(data, 8);
            const unsigned colour = byteAt(data, 9);
            const unsigned interlace = byteAt(data, 12);
            const bool depthFits =
                colour == Grey ? depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16
                : colour == Palette ? depth == 1 || depth == 2 || depth == 4 || depth == 8
                : colour == Rgb || colour == GreyAlpha || colour == Rgba ? depth == 8 || depth == 16
                                                                         : false;
            if (width == 0 || height == 0 || width > kMaxLength || height > kMaxLength ||
                !depthFits || interlace > 1) {
                return refused(Format::Png, Refusal::Malformed);
            }
            header.m_width = static_cast<int>(width);
            header.m_height = static_cast<int>(height);
            header.m_bitDepth = static_cast<int>(depth);
            header.m_colourType = static_cast<int>(colour);
            header.m_interlaced = interlace == 1;
        } else if (type == "IEND") {
            at += length + kChunkFrame;
            header.keep(keptFrom, at);
            header.m_dropsBytes = header.m_dropsBytes || at < bytes.size();
            header.m_refusal = Refusal::None;
            return header;
        } else if (type == "tRNS") {
            header.m_transparency = true;
        } else if (!isNeeded(type)) {
            header.keep(keptFrom, at);
            keptFrom = at + length + kChunkFrame;
        }
        at += length + kChunkFrame;
    }
}

// The reader decodes 8-bit colour row by row into the scaled image when it is to be scaled and
// not interlaced. Otherwise it decodes the whole image (an interlaced one comes together only
// with its last pass). The toolkit's limit on the images its readers make counts at least 4
// bytes a pixel.
bool PictureHeader::pngRowByRow(int heldWidth, int heldHeight) const {
    const bool scaled = heldWidth != m_width || heldHeight != m_height;
    return scaled && !m_interlaced &&
           formatsOf(m_colourType, m_bitDepth, m_transparency).decoded == 4;
}

std::int64_t PictureHeader::pngDecodedImageBytes(int heldWidth, int heldHeight) const {
    if (pngRowByRow(heldWidth, heldHeight)) {
        return std::int64_t{heldWidth} * heldHeight * 4;
    }
    const Formats formats = formatsOf(m_colourType, m_bitDepth, m_transparency);
    return times(times(m_width, m_height), std::max<std::int64_t>(formats.decoded, 4));
}

// Row by row, the reader takes the time of a whole image, and it is counted as if it held one.
// A whole image it converts to a format it scales, a full-size copy, before it scales it.
std::int64_t PictureHeader::pngDecodeBytes(int heldWidth, int heldHeight) const {
    const Formats formats = formatsOf(m_colourType, m_bitDepth, m_transparency);
    const std::int64_t pixels = times(m_width, m_height);
    const std::int64_t heldPixels = std::int64_t{heldWidth} * heldHeight;
    // The decoder's rows: two of 8 bytes a pixel at most, and the reader's three of 4 bytes a
    // channel when it scales row by row.
    const std::int64_t rows = times(m_width, 2 * 8 + 3 * 16);
    std::int64_t total = plus(times(pixels, formats.decoded), rows);
    if (heldWidth == m_width && heldHeight == m_height) {
        // Converted to the held format in place when that takes as many bytes a pixel.
        return formats.decoded == 4 ? total : plus(total, times(pixels, 4));
    }
    if (!pngRowByRow(heldWidth, heldHeight)) {
        total = plus(total, times(pixels, formats.scaling));
    }
    // The scaled image in the scaling format, converted back to the decoded one and then to
    // the held one.
    return plus(total, times(heldPixels, 8 + 8 + 4));
}
