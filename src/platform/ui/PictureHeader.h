#pragma once

// What the bytes of an encoded picture say before a decoder sees them: the format, told by the
// leading bytes alone; the size the header claims; the memory the toolkit's decoder takes to
// make the picture out, its own buffers and copies counted, however large the header claims it
// is; the work it takes, scan by scan, however many scans the file holds; and which of the bytes
// the decoder needs at all. Plain C++, so that it is tested and fuzzed on bytes alone.

#include <cstddef>
#include <cstdint>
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
        TooMuchWork,   // more scans, segments or decoding work than any photo asks for
    };

    // A camera writes one scan, or a dozen for a progressive photo; the decoder walks every
    // block of the frame for each scan, data or none, so scans are what make a small file slow.
    static constexpr int kMaxScans = 100;
    // Blocks decoded over all scans (a restart counted as a block, an arithmetic-coded block as
    // each coefficient of its band). A 50-megapixel progressive photo takes about 6 million; at
    // the bound the slowest file decodes in about a second (bench/picture).
    static constexpr std::int64_t kMaxScanWork = 50'000'000;
    // JPEG segments or PNG chunks: each costs the decoder a read of its own, and a camera's
    // photo has a few dozen.
    static constexpr int kMaxSegments = 1 << 16;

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
    // JPEG: the scans up to the end of the image, and the work they take (see kMaxScanWork).
    int scans() const { return m_scans; }
    std::int64_t scanWork() const { return m_scanWork; }

    // The bytes decoding the picture takes when its pixels are to be held at heldWidth x
    // heldHeight (its own size, or less for a smaller draw): the decoder's own buffers, the image
    // it decodes into (a JPEG at a reduced scale), the copies the toolkit makes on the way and
    // the image at the held size in the held pixel format. An upper bound, as large as the
    // header's claims make it.
    std::int64_t decodeBytes(int heldWidth, int heldHeight) const;
    // The largest image the decoder makes, as the toolkit's limit on them counts it (at least 4
    // bytes a pixel): the image it decodes into.
    std::int64_t decodedImageBytes(int heldWidth, int heldHeight) const;

    // The parts of `bytes` (the bytes this header was read from) that the decoder is handed, in
    // order: all but what it would read and keep without changing a pixel. JPEG comments and
    // application segments (the Adobe and JFIF ones tell the colours and stay), PNG ancillary
    // chunks (transparency stays), and anything after the image's end.
    std::vector<std::string_view> neededBytes(std::string_view bytes) const;
    bool dropsBytes() const { return m_dropsBytes; }

private:
    struct Component {
        int id;
        int horizontal; // sampling factors, 1..4
        int vertical;
    };
    using Range = std::pair<std::size_t, std::size_t>; // offset, size

    static PictureHeader readJpeg(std::string_view bytes);
    static PictureHeader readPng(std::string_view bytes);
    static PictureHeader refused(Format format, Refusal refusal);
    void takeJpegFrame(std::string_view segment, int marker);
    bool takeJpegScan(std::string_view segment, int restartInterval);
    void keep(std::size_t from, std::size_t to);
    int jpegScaleDenominator(int heldWidth, int heldHeight) const;
    std::int64_t jpegDecodeBytes(int heldWidth, int heldHeight) const;
    std::int64_t pngDecodeBytes(int heldWidth, int heldHeight) const;
    std::int64_t pngDecodedImageBytes(int heldWidth, int heldHeight) const;
    bool pngRowByRow(int heldWidth, int heldHeight) const;

    Format m_format = Format::Unknown;
    Refusal m_refusal = Refusal::UnknownFormat;
    int m_width = 0;
    int m_height = 0;
    std::vector<Range> m_needed;
    bool m_dropsBytes = false;
    // JPEG
    std::vector<Component> m_components;
    bool m_arithmetic = false;
    bool m_keepsCoefficients = false;
    std::int64_t m_coefficientBytes = 0;
    int m_scans = 0;
    std::int64_t m_scanWork = 0;
    // PNG
    int m_bitDepth = 0;
    int m_colourType = 0;
    bool m_interlaced = false;
    bool m_transparency = false;
};
