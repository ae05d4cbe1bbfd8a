// The JPEG side of the picture header: a walk over every marker up to the end of the image, as
// the decoder reads them, and the memory and work they ask of it.
#include "platform/ui/PictureHeader.h"
#include "platform/ui/PictureHeaderBytes.h"

#include <algorithm>

using namespace picture_bytes;

namespace {

// Decoded JPEG images have 4 bytes per pixel.
constexpr std::int64_t kPixelBytes = 4;
// One 8 x 8 block of 16-bit DCT coefficients.
constexpr std::int64_t kBlockBytes = 64 * 2;
// The decoder's row buffers (a few block rows of samples per component, for upsampling and
// colour conversion): bytes per column of its output and per component, with room.
constexpr std::int64_t kRowBytes = 64;

// Markers (ITU T.81, table B.1).
constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kStartOfScan = 0xDA;
constexpr unsigned kRestartInterval = 0xDD;
constexpr unsigned kTemporary = 0x01;
constexpr unsigned kFirstRestart = 0xD0;
constexpr unsigned kLastRestart = 0xD7;
constexpr unsigned kJfif = 0xE0;  // APP0: tells YCbCr from RGB when the ids do not
constexpr unsigned kAdobe = 0xEE; // APP14: its transform flag says how the colours are coded
constexpr unsigned kComment = 0xFE;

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
bool isArithmeticFrame(unsigned marker) {
    return marker == 0xC9 || marker == 0xCA;
}
// Comments and application segments the decoder reads and keeps (the toolkit asks it to keep
// comments, Exif and colour profiles whole), none of which changes a pixel as drawn.
bool isDropped(unsigned marker) {
    return marker == kComment || (marker > kJfif && marker <= 0xEF && marker != kAdobe);
}

constexpr std::size_t kMaxComponents = 4; // grey, YCbCr or RGB, CMYK or YCCK
constexpr int kMaxSamplingFactor = 4;
constexpr std::int64_t kBlockCoefficients = 64;

} // namespace

// Walks the markers as the decoder does: bytes other than a marker are skipped (the decoder
// warns of them and goes on, and within a scan they are its data), and so are fill bytes,
// stuffed zeros and restart markers. Before the first scan a picture cut short is refused; after
// it, the decoder makes out what arrived and fills in the rest, so the bytes' end ends the image.
PictureHeader PictureHeader::readJpeg(std::string_view bytes) {
    PictureHeader header;
    header.m_format = Format::Jpeg;
    bool framed = false;
    int restartInterval = 0;
    int segments = 0;
    std::size_t keptFrom = 0;
    std::size_t end = bytes.size();
    std::size_t at = 2;
    for (;;) {
        const std::size_t searchedFrom = at;
        at = std::min(bytes.find('\xFF', at), bytes.size());
        // Before the first scan such bytes are no data: they go with the segments left out, so
        // that what the decoder is handed still starts as a JPEG does.
        if (header.m_scans == 0 && at > searchedFrom) {
            header.keep(keptFrom, searchedFrom);
            keptFrom = at;
        }
        // A segment left out goes with the fill bytes before its marker: one left behind would
        // make a marker of whatever follows the segment.
        const std::size_t markerAt = at;
        while (at < bytes.size() && byteAt(bytes, at) == 0xFF) {
            ++at;
        }
        if (at >= bytes.size()) {
            if (header.m_scans == 0) {
                return refused(Format::Jpeg, Refusal::CutShort);
            }
            break;
        }
        const unsigned marker = byteAt(bytes, at++);
        if (marker == 0x00 || marker == kTemporary ||
            (marker >= kFirstRestart && marker <= kLastRestart)) {
            // A stuffed zero or a marker without a segment: scan data, or before the first scan
            // nothing the decoder takes, which goes with the stray bytes. Left in, a file of
            // them would hand the decoder millions of pieces.
            if (header.m_scans == 0) {
                header.keep(keptFrom, markerAt);
                keptFrom = at;
            }
            continue;
        }
        if (marker == kEndOfImage && header.m_scans > 0) {
            end = at;
            break;
        }
        if (marker == kStartOfImage || marker == kEndOfImage) {
            return refused(Format::Jpeg, Refusal::Malformed); // no picture before the first scan
        }
        if (at + 2 > bytes.size() || at + bigEndian16(bytes, at) > bytes.size()) {
            if (header.m_scans == 0) {
                return refused(Format::Jpeg, Refusal::CutShort);
            }
            break;
        }
        const std::size_t length = bigEndian16(bytes, at);
        if (length < 2) {
            return refused(Format::Jpeg, Refusal::Malformed);
        }
        if (++segments > kMaxSegments) {
            return refused(Format::Jpeg, Refusal::TooMuchWork);
        }
        const std::string_view segment = bytes.substr(at + 2, length - 2);
        at += length;

        if (isFrameMarker(marker)) {
            if (framed) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            framed = true;
            header.takeJpegFrame(segment, static_cast<int>(marker));
            if (!header.isReadable()) {
                return header;
            }
        } else if (marker == kStartOfScan) {
            if (!framed || !header.takeJpegScan(segment, restartInterval)) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            if (header.m_scans > kMaxScans || header.m_scanWork > kMaxScanWork) {
                return refused(Format::Jpeg, Refusal::TooMuchWork);
            }
        } else if (marker == kRestartInterval) {
            if (segment.size() != 2) {
                return refused(Format::Jpeg, Refusal::Malformed);
            }
            restartInterval = static_cast<int>(bigEndian16(segment, 0));
        } else if (isDropped(marker)) {
            header.keep(keptFrom, markerAt);
            keptFrom = at;
        }
    }
    header.keep(keptFrom, end);
    header.m_dropsBytes = header.m_dropsBytes || end < bytes.size();
    return header;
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
    if (!isReadFrame(static_cast<unsigned>(marker)) || precision != 8 || count > kMaxComponents) {
        m_refusal = Refusal::Unsupported;
        return;
    }
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned factors = byteAt(segment, 6 + 3 * i + 1);
        const Component component{static_cast<int>(byteAt(segment, 6 + 3 * i)),
                                  static_cast<int>(factors >> 4), static_cast<int>(factors & 15)};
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
    m_arithmetic = isArithmeticFrame(static_cast<unsigned>(marker));
    m_refusal = Refusal::None;
}

// Adds a scan's work: every block it covers, with or without data (an interleaved scan covers
// whole sampling units, a scan of one component only that component's own blocks), and a
// restart per interval of units. The arithmetic decoder makes out decisions from missing data
// as readily as from real, so its blocks cost each coefficient of the scan's band.
bool PictureHeader::takeJpegScan(std::string_view segment, int restartInterval) {
    if (segment.empty()) {
        return false;
    }
    const std::size_t inScan = byteAt(segment, 0);
    if (inScan < 1 || inScan > m_components.size() || segment.size() != 4 + 2 * inScan) {
        return false;
    }
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (const Component& c : m_components) {
        maxHorizontal = std::max(maxHorizontal, c.horizontal);
        maxVertical = std::max(maxVertical, c.vertical);
    }
    std::int64_t unitBlocks = 0;
    const Component* only = nullptr;
    for (std::size_t i = 0; i < inScan; ++i) {
        const int id = static_cast<int>(byteAt(segment, 1 + 2 * i));
        const auto found = std::find_if(m_components.begin(), m_components.end(),
                                        [id](const Component& c) { return c.id == id; });
        if (found == m_components.end()) {
            return false;
        }
        only = &*found;
        unitBlocks += found->horizontal * found->vertical;
    }
    std::int64_t units = 0;
    std::int64_t blocks = 0;
    if (inScan == 1) {
        units = divideUp(std::int64_t{m_width} * only->horizontal, maxHorizontal * 8) *
                divideUp(std::int64_t{m_height} * only->vertical, maxVertical * 8);
        blocks = units;
    } else {
        units = divideUp(m_width, maxHorizontal * 8) * divideUp(m_height, maxVertical * 8);
        blocks = units * unitBlocks;
    }
    std::int64_t perBlock = 1;
    if (m_arithmetic) {
        const int first = static_cast<int>(byteAt(segment, 1 + 2 * inScan));
        const int last = static_cast<int>(byteAt(segment, 2 + 2 * inScan));
        // A sequential scan decodes every coefficient whatever band it names.
        perBlock = !m_keepsCoefficients || last < first
                       ? kBlockCoefficients
                       : std::min<std::int64_t>(last - first + 1, kBlockCoefficients);
    }
    std::int64_t work = times(blocks, perBlock);
    if (restartInterval > 0) {
        work = plus(work, divideUp(units, restartInterval));
    }
    // The decoder sets its coefficient buffer up at the first scan: the whole image's, unless
    // that scan brings every component in full.
    if (m_scans == 0 && inScan < m_components.size()) {
        m_keepsCoefficients = true;
    }
    ++m_scans;
    m_scanWork = plus(m_scanWork, work);
    return true;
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

std::int64_t PictureHeader::jpegDecodeBytes(int heldWidth, int heldHeight) const {
    const std::int64_t held = times(std::int64_t{heldWidth} * heldHeight, kPixelBytes);
    const int denominator = jpegScaleDenominator(heldWidth, heldHeight);
    const std::int64_t across = divideUp(m_width, denominator);
    const std::int64_t down = divideUp(m_height, denominator);
    std::int64_t total = across * down * kPixelBytes;
    total += across * static_cast<std::int64_t>(m_components.size()) * kRowBytes;
    if (m_keepsCoefficients) {
        total += m_coefficientBytes;
    }
    // The image scaled to the held size, then in the held pixel format.
    if (across != heldWidth || down != heldHeight) {
        total = plus(total, held);
    }
    return plus(total, held);
}
