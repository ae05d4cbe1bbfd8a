/*
 * Tells JPEG from PNG by their leading bytes and hands the bytes to that format's reader; anything
 * else comes back refused as Unknown. The readers record, through keep, the byte ranges the
 * decoder needs, and neededBytes slices those ranges back out of the same bytes. The two size
 * estimates answer 0 for a refused header and otherwise go by format.
 */
#include "platform/ui/PictureHeader.h"
#include "platform/ui/PictureHeaderBytes.h"

using namespace picture_bytes;

namespace {
constexpr std::string_view kJpegStart("\xFF\xD8\xFF", 3);
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);
} // namespace

PictureHeader PictureHeader::read(std::string_view bytes) {
    // Input shorter than the signature yields a shorter substring, which never matches.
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

// Adjacent parts join, so that the decoder is handed as few pieces as the dropped parts leave.
void PictureHeader::keep(std::size_t from, std::size_t to) {
    if (from >= to) {
        return;
    }
    // A range that starts where the last ended extends it: (0,10) then keep(10,25) gives (0,25).
    if (!m_needed.empty() && m_needed.back().first + m_needed.back().second == from) {
        m_needed.back().second += to - from;
        return;
    }
    // A first range past offset 0, or one after a gap, means some bytes are left out.
    if (from > 0 || !m_needed.empty()) {
        m_dropsBytes = true;
    }
    m_needed.emplace_back(from, to - from);
}

std::vector<std::string_view> PictureHeader::neededBytes(std::string_view bytes) const {
    std::vector<std::string_view> pieces;
    pieces.reserve(m_needed.size());
    for (const auto& [offset, size] : m_needed) {
        pieces.push_back(bytes.substr(offset, size));
    }
    return pieces;
}

std::int64_t PictureHeader::decodedImageBytes(int heldWidth, int heldHeight) const {
    if (!isReadable()) {
        return 0;
    }
    if (m_format == Format::Jpeg) {
        // A JPEG decodes at its size divided by the scale denominator, rounded up, at 4 bytes a
        // pixel.
        const int denominator = jpegScaleDenominator(heldWidth, heldHeight);
        return divideUp(m_width, denominator) * divideUp(m_height, denominator) * 4;
    }
    return pngDecodedImageBytes(heldWidth, heldHeight);
}

std::int64_t PictureHeader::decodeBytes(int heldWidth, int heldHeight) const {
    if (!isReadable()) {
        return 0;
    }
    return m_format == Format::Jpeg ? jpegDecodeBytes(heldWidth, heldHeight)
                                    : pngDecodeBytes(heldWidth, heldHeight);
}
