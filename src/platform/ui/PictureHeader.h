#pragma once

// What the bytes of an encoded picture say before a decoder sees them: the format, told by the
// leading bytes alone; the size the header claims; and the memory the toolkit's decoder takes to
// make the picture out, its own buffers counted, however large the header claims it is. Plain
// C++, so that it is tested and fuzzed on bytes alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PictureHeader {
public:
    // The camera's photos and thumbnails are JPEG files; PNG is what the toolkit and the tools
    // write. Every other format stays unread: each has its own decoder, with its own appetite.
    enum class Format { Unknown, Jpeg, Png };

    // Why bytes are not handed to a decoder.
    enum class Refusal {
        None,
        UnknownFormat, // neither JPEG nor PNG by the leading bytes
        CutShort,      // the bytes end inside the header, a segment or a chunk
        Malformed,     // a header no decoder makes a picture of
        Unsupported,   // a coding the decoder does not read (lossless or 12-bit JPEG, ...)
    };

    static PictureHeader read(std::string_view bytes);

    Format format() const { return m_format; }
    Refusal refusal() const { return m_refusal; }
    bool isReadable() const { return m_refusal == Refusal::None; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // JPEG: whether the decoder keeps every coefficient of the whole image while it decodes, as
    // it does for a progressive file and for one whose first scan lacks a component; and the
    // bytes those coefficients take (2 per pixel and component before subsampling).
    bool keepsCoefficients() const { return m_keepsCoefficients; }
    std::int64_t coefficientBytes() const { return m_coefficientBytes; }

    // The bytes decoding the picture takes when its pixels are to be held at heldWidth x
    // heldHeight (its own size, or less for a smaller draw): the decoder's own buffers, the image
    // it decodes into (a JPEG at a reduced scale), the copy scaled to the held size and the copy
    // in the held pixel format. An upper bound, as large as the header's claims make it.
    std::int64_t decodeBytes(int heldWidth, int heldHeight) const;
    // The largest single image among those: the image the decoder decodes into.
    std::int64_t decodedImageBytes(int heldWidth, int heldHeight) const;

    // PNG: the text chunks, which the decoder keeps whole however many there are, and inflates
    // when compressed to whatever size their data asks for. The picture needs none of them.
    bool hasTextChunks() const { return !m_textChunks.empty(); }
    std::string withoutTextChunks(std::string_view bytes) const;

private:
    struct Component {
        int horizontal; // sampling factors, 1..4
        int vertical;
    };

    static PictureHeader readJpeg(std::string_view bytes);
    static PictureHeader readPng(std::string_view bytes);
    static PictureHeader refused(Format format, Refusal refusal);
    void takeJpegFrame(std::string_view segment, int marker);
    int jpegScaleDenominator(int heldWidth, int heldHeight) const;

    Format m_format = Format::Unknown;
    Refusal m_refusal = Refusal::UnknownFormat;
    int m_width = 0;
    int m_height = 0;
    // JPEG
    std::vector<Component> m_components;
    bool m_keepsCoefficients = false;
    std::int64_t m_coefficientBytes = 0;
    // PNG
    int m_bitDepth = 0;
    std::vector<std::pair<std::size_t, std::size_t>> m_textChunks; // offset, size
};
