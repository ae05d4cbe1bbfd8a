#include "platform/ui/PictureHeader.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();

// Byte counts as large as a lying header makes them: a sum or product past the range stays at
// its end rather than wrapping round to something small.
std::int64_t times(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kUnbounded : product;
}
std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kUnbounded : sum;
}
std::int64_t divideUp(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}
std::int64_t roundUp(std::int64_t a, std::int64_t b) {
    return divideUp(a, b) * b;
}

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
std::uint32_t bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

constexpr std::string_view kJpegStart("\xFF\xD8\xFF", 3);
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);

// Held pictures and decoded JPEG images have 4 bytes per pixel.
constexpr std::int64_t kPixelBytes = 4;
// One 8 x 8 block of 16-bit DCT coefficients.
constexpr std::int64_t kBlockBytes = 64 * 2;
// The JPEG decoder's row buffers (a few block rows of samples per component, for upsampling
// and colour conversion): bytes per column of its output and per component, with room.
constexpr std::int64_t kJpegRowBytes = 64;

// JPEG markers (ITU T.81, table B.1).
constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kStartOfScan = 0xDA;
constexpr unsigned kTemporary = 0x01;
constexpr unsigned kFirstRestart = 0xD0;
constexpr unsigned kLastRestart = 0xD7;

bool isFrameMarker(unsigned marker) {
    // C4 defines Huffman tables and CC arithmetic conditioning; the rest of C0..CF start a frame.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC;
}
// Baseline, extended sequential and progressive, with Huffman or arithmetic coding: the codings
// the decoder reads. Lossless and hierarchical frames it refuses.
bool isReadFrame(unsigned marker) {
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}
bool isProgressiveFrame(unsigned marker) {
    return marker == 0xC2 || marker == 0xCA;
}

constexpr int kMaxJpegComponents = 4; // grey, YCbCr or RGB, CMYK or YCCK
constexpr int kMaxSamplingFactor = 4;
constexpr std::uint32_t kMaxPngLength = 0x7FFFFFFF;

} // namespace

PictureHeader PictureHeader::read(std::string_view bytes) {
    if (bytes.substr(0, kJpegStart.size()) == kJpegStart) {
        return readJpeg(bytes);
    }
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
        return readPng(bytes);
    }
    return refused(Format::Unknown, Refusal::UnknownFormat);
}

PictureHeader PictureHeader::refused(Format format, Refusal refusal) {
    PictureHeader header;
    header.m_format = format;
    header.m_refusal = refusal;
    return header;
}

// Walks the markers up to the first scan as the decoder's header reading does: bytes other than
// a marker are skipped (the decoder warns of them and goes on), and so are fill bytes.
PictureHeader PictureHeader::readJpeg(std::string_view bytes) {
    PictureHeader header;
    header.m_format = Format::Jpeg;
    bool framed = false;
    std::size_t at = 2;
    for (;;) {
        while (at < bytes.size() && byteAt(bytes, at) != 0xFF) {
            ++at;
        }
        while (at < bytes.size() && byteAt(bytes, at) == 0xFF) {
            ++at;
        }
        if (at >= bytes.size()) {
            return refused(Format::Jpeg, Refusal::CutShort);
        }
        const unsigned marker = byteAt(bytes, at++);
        if (marker == 0x00 || marker == kTemporary ||
            (marker >= kFirstRestart && marker <= kLastRestart)) {
            continue; // a stuffed zero or a marker without a segment
        }
        if (marker == kStartOfImage || marker == kEndOfImage) {
            return refused(Format::Jpeg, Refusal::Malformed); // no picture before the first scan
        }
        if (at + 2 > bytes.size()) {
            return refused(Format::Jpeg, Refusal::CutShort);
        }
        const std::size_t length = bigEndian16(bytes, at);
        if (length < 2) {
            return refused(Format::Jpeg, Refusal::Malformed);
        }
        if (at + length > bytes.size()) {
            return refused(Format::Jpeg, Refusal::CutShort);
        }
        const std::string_view segment = bytes.substr(at + 2, length - 2);
        at += length;

        if (isFrameMarker(marker)) {
            if (framed) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            framed = true;
            header.takeJpegFrame(segment, marker);
            if (!header.isReadable()) {
                return header;
            }
        } else if (marker == kStartOfScan) {
            if (!framed || segment.empty()) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            const std::size_t inScan = byteAt(segment, 0);
            if (inScan < 1 || inScan > header.m_components.size() ||
                segment.size() != 4 + 2 * inScan) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            // The decoder sets its coefficient buffer up at the first scan: the whole image's,
            // unless that scan brings every component in full.
            header.m_keepsCoefficients =
                header.m_keepsCoefficients || inScan < header.m_components.size();
            return header;
        }
    }
}

void PictureHeader::takeJpegFrame(std::string_view segment, int marker) {
    m_refusal = Refusal::Malformed;
    if (segment.size() < 6) {
        return;
    }
    const unsigned precision = byteAt(segment, 0);
    m_height = static_cast<int>(bigEndian16(segment, 1));
    m_width = static_cast<int>(bigEndian16(segment, 3));
    const std::size_t count = byteAt(segment, 5);
    if (segment.size() != 6 + 3 * count || count < 1 || m_width == 0 || m_height == 0) {
        return; // a height of 0 would come with a later marker, which the decoder refuses
    }
    if (!isReadFrame(static_cast<unsigned>(marker)) || precision != 8 ||
        count > kMaxJpegComponents) {
        m_refusal = Refusal::Unsupported;
        return;
    }
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned factors = byteAt(segment, 6 + 3 * i + 1);
        const Component component{static_cast<int>(factors >> 4), static_cast<int>(factors & 15)};
        if (component.horizontal < 1 || component.horizontal > kMaxSamplingFactor ||
            component.vertical < 1 || component.vertical > kMaxSamplingFactor) {
            return;
        }
        maxHorizontal = std::max(maxHorizontal, component.horizontal);
        maxVertical = std::max(maxVertical, component.vertical);
        m_components.push_back(component);
    }
    // Per component, its blocks over the image rounded up to whole sampling units, as the
    // decoder sizes its coefficient buffer.
    for (const Component& c : m_components) {
        const std::int64_t across =
            divideUp(std::int64_t{m_width} * c.horizontal, std::int64_t{maxHorizontal} * 8);
        const std::int64_t down =
            divideUp(std::int64_t{m_height} * c.vertical, std::int64_t{maxVertical} * 8);
        m_coefficientBytes +=
            roundUp(across, c.horizontal) * roundUp(down, c.vertical) * kBlockBytes;
    }
    m_keepsCoefficients = isProgressiveFrame(static_cast<unsigned>(marker));
    m_refusal = Refusal::None;
}

PictureHeader PictureHeader::readPng(std::string_view bytes) {
    PictureHeader header;
    header.m_format = Format::Png;
    std::size_t at = kPngSignature.size();
    bool first = true;
    for (;;) {
        if (at + 8 > bytes.size()) {
            return refused(Format::Png, Refusal::CutShort); // no end chunk
        }
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > kMaxPngLength) {
            return refused(Format::Png, Refusal::Malformed);
        }
        // A chunk claiming more than the data holds: the decoder would take the memory first.
        if (length + std::size_t{12} > bytes.size() - at) {
            return refused(Format::Png, Refusal::CutShort);
        }
        const std::string_view data = bytes.substr(at + 8, length);
        if (first) {
            if (type != "IHDR" || length != 13) {
                return refused(Format::Png, Refusal::Malformed);
            }
            const std::uint32_t width = bigEndian32(data, 0);
            const std::uint32_t height = bigEndian32(data, 4);
            const unsigned depth = byteAt(data, 8);
            const unsigned colour = byteAt(data, 9);
            const bool depthFits =
                colour == 0   ? depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16
                : colour == 3 ? depth == 1 || depth == 2 || depth == 4 || depth == 8
                : colour == 2 || colour == 4 || colour == 6 ? depth == 8 || depth == 16
                                                            : false;
            if (width == 0 || height == 0 || width > kMaxPngLength || height > kMaxPngLength ||
                !depthFits) {
                return refused(Format::Png, Refusal::Malformed);
            }
            header.m_width = static_cast<int>(width);
            header.m_height = static_cast<int>(height);
            header.m_bitDepth = static_cast<int>(depth);
            first = false;
        } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            header.m_textChunks.emplace_back(at, length + std::size_t{12});
        } else if (type == "IEND") {
            header.m_refusal = Refusal::None;
            return header;
        }
        at += length + std::size_t{12};
    }
}

int PictureHeader::jpegScaleDenominator(int heldWidth, int heldHeight) const {
    // The toolkit's reader decodes at 1/2, 1/4 or 1/8 of the size when that still gives at least
    // the held size both ways, and scales the rest of the way afterwards.
    if (heldWidth >= m_width && heldHeight >= m_height) {
        return 1;
    }
    const int ratio =
        std::min(m_width / std::max(1, heldWidth), m_height / std::max(1, heldHeight));
    return ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
}

std::int64_t PictureHeader::decodedImageBytes(int heldWidth, int heldHeight) const {
    if (!isReadable()) {
        return 0;
    }
    if (m_format == Format::Jpeg) {
        const int denominator = jpegScaleDenominator(heldWidth, heldHeight);
        return divideUp(m_width, denominator) * divideUp(m_height, denominator) * kPixelBytes;
    }
    // The decoder makes 16-bit channels into 8 bytes a pixel.
    return times(times(m_width, m_height), m_bitDepth == 16 ? 8 : kPixelBytes);
}

std::int64_t PictureHeader::decodeBytes(int heldWidth, int heldHeight) const {
    if (!isReadable()) {
        return 0;
    }
    const std::int64_t held = times(std::int64_t{heldWidth} * heldHeight, kPixelBytes);
    bool scaled = heldWidth != m_width || heldHeight != m_height;
    std::int64_t decoder = 0;
    if (m_format == Format::Jpeg) {
        const int denominator = jpegScaleDenominator(heldWidth, heldHeight);
        const std::int64_t across = divideUp(m_width, denominator);
        scaled = across != heldWidth || divideUp(m_height, denominator) != heldHeight;
        decoder = across * static_cast<std::int64_t>(m_components.size()) * kJpegRowBytes;
        if (m_keepsCoefficients) {
            decoder += m_coefficientBytes;
        }
    } else {
        decoder = 2 * (std::int64_t{m_width} * 8 + 1); // two rows, of 8 bytes a pixel at most
    }
    std::int64_t total = plus(decodedImageBytes(heldWidth, heldHeight), decoder);
    total = plus(total, held); // the held pixel format
    if (scaled) {
        total = plus(total, held);
    }
    return total;
}

std::string PictureHeader::withoutTextChunks(std::string_view bytes) const {
    std::string kept;
    kept.reserve(bytes.size());
    std::size_t from = 0;
    for (const auto& [offset, size] : m_textChunks) {
        kept.append(bytes.substr(from, offset - from));
        from = offset + size;
    }
    kept.append(bytes.substr(from));
    return kept;
}
