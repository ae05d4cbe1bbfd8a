// What a picture's header says before any decoder sees it, on bytes made here: JPEG frame and
// scan headers with any sampling, PNG chunks of any length, and the memory decoding them takes.
#include "platform/ui/PictureHeader.h"
#include "platform/ui/Picture.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Format = PictureHeader::Format;
using Refusal = PictureHeader::Refusal;

// Bytes per mebibyte, used only to print a decode's size in failure messages.
constexpr std::int64_t kMiB = 1024 * 1024;

// The bytes of a literal, zero bytes included.
template <std::size_t N> std::string raw(const char (&literal)[N]) {
    // N - 1 drops the literal's closing null. The length-taking constructor keeps embedded zeros
    // that a plain const char* would stop at, so raw("a\0b") is three bytes.
    return std::string(literal, N - 1);
}

// Describes a start-of-frame header to build. The marker picks the coding process, factors gives
// one sampling byte per component, and precision gives the bits per sample.
struct Frame {
    unsigned marker = 0xC0; // baseline
    int width = 0;
    int height = 0;
    // For example, 0x22 is 2 across by 2 down, and 0x21 is 2 across by 1 down.
    std::vector<int> factors; // per component, horizontal << 4 | vertical
    int precision = 8;
};

// The payload runs precision, height, width, component count, then for each component its id
// counted from 1, its sampling byte and table 0. jpegSegment wraps it under f.marker.
std::string frameSegment(const Frame& f) {
    std::string payload = std::string(1, static_cast<char>(f.precision)) +
                          bigEndian16(static_cast<unsigned>(f.height)) +
                          bigEndian16(static_cast<unsigned>(f.width)) +
                          std::string(1, static_cast<char>(f.factors.size()));
    for (std::size_t i = 0; i < f.factors.size(); ++i) {
        payload += {static_cast<char>(i + 1), static_cast<char>(f.factors[i]), '\0'};
    }
    return jpegSegment(f.marker, payload);
}

// Builds a start-of-scan header naming components 1 up to `components`, each with table 0. It ends
// with the full 0 to 63 coefficient band and no successive approximation.
std::string scanSegment(int components) {
    std::string payload(1, static_cast<char>(components));
    for (int i = 0; i < components; ++i) {
        payload += {static_cast<char>(i + 1), '\0'};
    }
    return jpegSegment(0xDA, payload + std::string{'\0', '\x3F', '\0'});
}

// A JPEG up to its first scan and a few bytes of it; the first scan brings `inScan` components.
std::string jpeg(const Frame& f, int inScan) {
    // The image opens with the start marker, an APP0 JFIF segment and one 65-byte table segment,
    // then the frame and its scan. The entropy data after them holds a stuffed 0xFF 0x00 pair and
    // has no end marker.
    return "\xFF\xD8" + jpegSegment(0xE0, raw("JFIF\0\1\1\0\0\1\0\1\0\0")) +
           jpegSegment(0xDB, std::string(65, '\1')) + frameSegment(f) + scanSegment(inScan) +
           raw("\x12\x34\xFF\x00\x56");
}
// The usual case, where the first scan brings every component of the frame.
std::string jpeg(const Frame& f) {
    return jpeg(f, static_cast<int>(f.factors.size()));
}

// Luma factors come first: 4:2:0 samples luma 2 x 2 against chroma's 1 x 1, 4:2:2 samples it 2 x
// 1, and 4:4:4 samples all components alike.
const std::vector<int> k420{0x22, 0x11, 0x11};
const std::vector<int> k422{0x21, 0x11, 0x11};
const std::vector<int> k444{0x11, 0x11, 0x11};

// Follows the IHDR layout: width, height, bit depth, colour type, compression 0, filter 0, then
// the interlace flag. In PNG, colour type 6 is RGBA, 2 is truecolour and 0 is greyscale.
std::string ihdr(std::uint32_t width, std::uint32_t height, int depth = 8, int colour = 6,
                 bool interlaced = false) {
    return pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) +
                                std::string{static_cast<char>(depth), static_cast<char>(colour),
                                            '\0', '\0', static_cast<char>(interlaced)});
}
const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);
// Builds a whole PNG from the signature, the header chunk, the given chunks in between, a two-byte
// data chunk and the end chunk, so each case states only what differs.
std::string png(const std::string& between, std::uint32_t width = 16, std::uint32_t height = 16,
                int depth = 8, int colour = 6, bool interlaced = false) {
    return kPngSignature + ihdr(width, height, depth, colour, interlaced) + between +
           pngChunk("IDAT", "\x78\x9C") + pngChunk("IEND", "");
}

// One chunk of each of PNG's three text kinds, to be counted and dropped like any other text.
const std::string kTextChunks = pngChunk("tEXt", raw("Comment\0hello")) +
                                pngChunk("zTXt", raw("Comment\0\0\x78\x9C")) +
                                pngChunk("iTXt", raw("Comment\0\1\0\0\0\x78\x9C"));

// The expected outcome of PictureHeader::read. width, height and keepsCoefficients are checked
// only when refusal is None.
struct HeaderCase {
    const char* name;
    std::string bytes;
    Format format;
    Refusal refusal;
    int width = 0;
    int height = 0;
    bool keepsCoefficients = false;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

// photo is reused for a case cut nine bytes past its frame marker, inside the frame header.
// frameFirst ends right after the frame, so it has no scan.
std::vector<HeaderCase> headerCases() {
    const std::string photo = jpeg({0xC0, 4000, 3000, k420});
    const std::string frameFirst = "\xFF\xD8" + frameSegment({0xC0, 64, 48, k420});
    // A claimed PNG chunk length of 1.6 GB is only CutShort, while one of 2^31 or more is
    // Malformed. A bare 0xFF 0xD8 is not yet recognised as a JPEG, so it reads as Unknown.
    return {
        {"a baseline photo", photo, Format::Jpeg, Refusal::None, 4000, 3000, false},
        {"an extended sequential photo", jpeg({0xC1, 640, 480, k422}), Format::Jpeg, Refusal::None,
         640, 480, false},
        {"a progressive photo", jpeg({0xC2, 8160, 6120, k420}), Format::Jpeg, Refusal::None, 8160,
         6120, true},
        {"an arithmetic progressive photo", jpeg({0xCA, 640, 480, k420}), Format::Jpeg,
         Refusal::None, 640, 480, true},
        // Scans of one component each: the decoder keeps every coefficient, as for progressive.
        {"a baseline photo whose first scan has one component", jpeg({0xC0, 640, 480, k420}, 1),
         Format::Jpeg, Refusal::None, 640, 480, true},
        {"a grey baseline photo", jpeg({0xC0, 640, 480, {0x11}}), Format::Jpeg, Refusal::None, 640,
         480, false},
        {"a CMYK progressive photo", jpeg({0xC2, 640, 480, {0x11, 0x11, 0x11, 0x11}}), Format::Jpeg,
         Refusal::None, 640, 480, true},
        {"stray and fill bytes before a marker",
         "\xFF\xD8" + jpegSegment(0xE0, "JFIF") + "\x01\x02\xFF\xFF" +
             frameSegment({0xC2, 64, 48, k420}) + "\xFF\x00" + scanSegment(3),
         Format::Jpeg, Refusal::None, 64, 48, true},
        {"restart and temporary markers before the frame",
         "\xFF\xD8\xFF\xD3\xFF\x01" + frameSegment({0xC0, 64, 48, k420}) + scanSegment(3),
         Format::Jpeg, Refusal::None, 64, 48, false},
        {"a lossless frame", jpeg({0xC3, 640, 480, k444}), Format::Jpeg, Refusal::Unsupported},
        {"a hierarchical frame", jpeg({0xC5, 640, 480, k444}), Format::Jpeg, Refusal::Unsupported},
        {"a 12-bit frame", jpeg({0xC1, 640, 480, k420, 12}), Format::Jpeg, Refusal::Unsupported},
        {"five components", jpeg({0xC2, 640, 480, {0x11, 0x11, 0x11, 0x11, 0x11}}), Format::Jpeg,
         Refusal::Unsupported},
        {"a height left to a later marker", jpeg({0xC0, 640, 0, k420}), Format::Jpeg,
         Refusal::Malformed},
        {"a zero width", jpeg({0xC0, 0, 480, k420}), Format::Jpeg, Refusal::Malformed},
        {"a sampling factor of 0", jpeg({0xC2, 640, 480, {0x02, 0x11, 0x11}}), Format::Jpeg,
         Refusal::Malformed},
        {"a sampling factor of 5", jpeg({0xC2, 640, 480, {0x51, 0x11, 0x11}}), Format::Jpeg,
         Refusal::Malformed},
        {"a frame header shorter than its components",
         "\xFF\xD8" + jpegSegment(0xC0, frameSegment({0xC0, 64, 48, k420}).substr(4, 9)) +
             scanSegment(3),
         Format::Jpeg, Refusal::Malformed},
        {"two frames",
         "\xFF\xD8" + frameSegment({0xC0, 64, 48, k420}) +
             frameSegment({0xC2, 60000, 60000, k444}) + scanSegment(3),
         Format::Jpeg, Refusal::Malformed},
        {"a scan before the frame",
         "\xFF\xD8" + scanSegment(3) + frameSegment({0xC0, 64, 48, k420}), Format::Jpeg,
         Refusal::Malformed},
        {"a scan of more components than the frame", jpeg({0xC0, 64, 48, {0x11}}, 3), Format::Jpeg,
         Refusal::Malformed},
        {"the end before a scan", frameFirst + "\xFF\xD9", Format::Jpeg, Refusal::Malformed},
        {"a second start of image", "\xFF\xD8\xFF\xD8" + frameSegment({0xC0, 64, 48, k420}),
         Format::Jpeg, Refusal::Malformed},
        {"a segment length below 2",
         "\xFF\xD8\xFF\xE1" + raw("\0\1") + frameSegment({0xC0, 64, 48, k420}), Format::Jpeg,
         Refusal::Malformed},
        {"cut inside the frame header", photo.substr(0, photo.find("\xFF\xC0") + 9), Format::Jpeg,
         Refusal::CutShort},
        {"cut before the first scan", frameFirst, Format::Jpeg, Refusal::CutShort},
        {"a segment longer than the data",
         "\xFF\xD8\xFF\xE1\xFF\xFF" + frameSegment({0xC0, 64, 48, k420}), Format::Jpeg,
         Refusal::CutShort},

        {"a PNG", png(""), Format::Png, Refusal::None, 16, 16},
        {"a PNG with text chunks", png(kTextChunks), Format::Png, Refusal::None, 16, 16},
        {"a 16-bit PNG", png("", 300, 200, 16), Format::Png, Refusal::None, 300, 200},
        {"a PNG whose text chunk claims 1.6 GB",
         kPngSignature + ihdr(16, 16) + pngChunk("tEXt", raw("Comment\0x"), 1'600'000'000) +
             pngChunk("IEND", ""),
         Format::Png, Refusal::CutShort},
        {"a PNG chunk claiming more than 2 GiB",
         kPngSignature + ihdr(16, 16) + pngChunk("zTXt", "", 0x80000000u) + pngChunk("IEND", ""),
         Format::Png, Refusal::Malformed},
        {"a PNG without its end chunk", png("").substr(0, png("").size() - 12), Format::Png,
         Refusal::CutShort},
        {"a PNG cut inside a chunk header", png("").substr(0, 40), Format::Png, Refusal::CutShort},
        {"a PNG that does not start with its header chunk",
         kPngSignature + pngChunk("tEXt", "a") + ihdr(16, 16) + pngChunk("IEND", ""), Format::Png,
         Refusal::Malformed},
        {"a PNG header chunk of the wrong length",
         kPngSignature + pngChunk("IHDR", std::string(12, '\1')) + pngChunk("IEND", ""),
         Format::Png, Refusal::Malformed},
        {"a PNG of zero width", png("", 0, 16), Format::Png, Refusal::Malformed},
        {"a PNG wider than 2^31 - 1", png("", 0x80000000u, 16), Format::Png, Refusal::Malformed},
        {"a PNG of bit depth 3", png("", 16, 16, 3), Format::Png, Refusal::Malformed},

        {"nothing", "", Format::Unknown, Refusal::UnknownFormat},
        {"an error page", "<html><body>404 Not Found</body></html>", Format::Unknown,
         Refusal::UnknownFormat},
        {"a GIF", raw("GIF89a\x10\0\x10\0"), Format::Unknown, Refusal::UnknownFormat},
        {"a BMP", raw("BM\x36\0\0\0\0\0\0\0\x36\0\0\0"), Format::Unknown, Refusal::UnknownFormat},
        {"a TIFF", raw("II*\0\x08\0\0\0"), Format::Unknown, Refusal::UnknownFormat},
        {"a WebP", raw("RIFF\x24\0\0\0WEBPVP8 "), Format::Unknown, Refusal::UnknownFormat},
        {"an icon", raw("\0\0\1\0\1\0\x10\x10"), Format::Unknown, Refusal::UnknownFormat},
        {"a JPEG start alone", "\xFF\xD8", Format::Unknown, Refusal::UnknownFormat},
    };
}

// Runs once for each entry of headerCases().
class PictureHeaderRead : public testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderRead, TellsFormatSizeAndRefusal) {
    const HeaderCase& c = GetParam();
    const PictureHeader header = PictureHeader::read(c.bytes);
    EXPECT_EQ(header.format(), c.format) << c.name;
    EXPECT_EQ(header.refusal(), c.refusal) << c.name;
    if (c.refusal == Refusal::None) {
        EXPECT_EQ(header.width(), c.width) << c.name;
        EXPECT_EQ(header.height(), c.height) << c.name;
        EXPECT_EQ(header.keepsCoefficients(), c.keepsCoefficients) << c.name;
    } else {
        // A refused header asks for no decoding memory, whatever size it would be held at.
        EXPECT_EQ(header.decodeBytes(320, 240), 0) << c.name << ": nothing to decode";
    }
}

// gtest parameter names may hold only letters, digits and underscores, so cases are named by index
// and identified in messages by c.name.
INSTANTIATE_TEST_SUITE_P(Bytes, PictureHeaderRead, testing::ValuesIn(headerCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The decoder sizes its coefficient buffer per component, in 8 x 8 blocks rounded up to whole
// sampling units; 17 x 9 pixels round differently at every step.
TEST(PictureHeader, CoefficientBytesFollowSamplingAndRounding) {
    struct Case {
        const char* name;
        Frame frame;
        std::int64_t bytes;
    };
    const Case cases[] = {
        // Y 1020 x 766 blocks (765 rounded up to 2), Cb and Cr 510 x 383 each.
        {"50 megapixels at 4:2:0", {0xC2, 8160, 6120, k420}, (1020 * 766 + 2 * 510 * 383) * 128},
        {"50 megapixels at 4:2:2", {0xC2, 8160, 6120, k422}, (1020 * 765 + 2 * 510 * 765) * 128},
        {"50 megapixels at 4:4:4", {0xC2, 8160, 6120, k444}, 3 * (1020 * 765) * 128},
        // Y 3 x 2 blocks rounded to 4 x 2; Cb and Cr 2 x 1 each.
        {"17 x 9 at 4:2:0", {0xC2, 17, 9, k420}, (4 * 2 + 2 * 2 * 1) * 128},
        {"17 x 9 at 4:4:4", {0xC2, 17, 9, k444}, 3 * (3 * 2) * 128},
        {"46000 x 46000 at 4:2:0",
         {0xC2, 46000, 46000, k420},
         (5750LL * 5750 + 2 * 2875LL * 2875) * 128},
    };
    // Every expected figure counts 128 bytes per 8 x 8 block. The 46000 case needs 64-bit
    // arithmetic, since 5750 x 5750 x 128 alone is 4,232,000,000, past 2^31.
    for (const auto& c : cases) {
        const PictureHeader header = PictureHeader::read(jpeg(c.frame));
        ASSERT_TRUE(header.isReadable()) << c.name;
        EXPECT_EQ(header.coefficientBytes(), c.bytes) << c.name;
    }
}

// The budget a picture is decoded within: a real camera's largest photo passes, progressive
// or not, at 4:2:0 or 4:2:2; a header claiming more than that is refused before a byte of it is
// decoded. A progressive 50-megapixel 4:4:4 photo keeps about 290 MiB of coefficients and is
// refused; at 4:4:4 a progressive photo passes up to about 34 megapixels.
TEST(PictureHeader, DecodeBytesAgainstTheBudget) {
    struct Case {
        const char* name;
        std::string bytes;
        // heldWidth and heldHeight are the size the picture is held at. fits says whether
        // decodeBytes stays within Picture::kMaxDecodeBytes.
        int heldWidth, heldHeight; // 0: decoded whole
        bool fits;
    };
    // Progressive 4:4:4 at 8160 x 6120 keeps 3 x 1020 x 765 x 128 = 299,635,200 coefficient bytes
    // and fails. At 6720 x 5040 it keeps 3 x 840 x 630 x 128 = 203,212,800 and fits, so the budget
    // lies between the two totals.
    const Case cases[] = {
        {"50 MP progressive 4:2:0 for a thumbnail", jpeg({0xC2, 8160, 6120, k420}), 320, 240, true},
        {"50 MP progressive 4:2:2 for a thumbnail", jpeg({0xC2, 8160, 6120, k422}), 320, 240, true},
        {"50 MP progressive 4:4:4 for a thumbnail", jpeg({0xC2, 8160, 6120, k444}), 320, 240,
         false},
        {"34 MP progressive 4:4:4 for a thumbnail", jpeg({0xC2, 6720, 5040, k444}), 320, 240, true},
        {"50 MP baseline 4:4:4 for a thumbnail", jpeg({0xC0, 8160, 6120, k444}), 320, 240, true},
        {"50 MP baseline decoded whole", jpeg({0xC0, 8160, 6120, k420}), 0, 0, false},
        {"12 MP baseline decoded whole", jpeg({0xC0, 4000, 3000, k420}), 0, 0, true},
        {"progressive claiming 46000 x 46000", jpeg({0xC2, 46000, 46000, k420}), 320, 240, false},
        {"progressive claiming 30000 x 30000", jpeg({0xC2, 30000, 30000, k420}), 320, 240, false},
        {"one-component first scan claiming 30000 x 30000", jpeg({0xC0, 30000, 30000, k420}, 1),
         320, 240, false},
        {"baseline claiming 65500 x 65500", jpeg({0xC0, 65500, 65500, k420}), 320, 240, false},
        {"baseline claiming 46000 x 46000", jpeg({0xC0, 46000, 46000, k420}), 320, 240, true},
        {"PNG claiming 7000 x 7000", png("", 7000, 7000), 320, 240, true},
        {"PNG claiming 8000 x 8000", png("", 8000, 8000), 320, 240, false},
        {"16-bit PNG claiming 5200 x 5200", png("", 5200, 5200, 16), 320, 240, false},
        // Read row by row into the scaled image, but as slow as one that size.
        {"PNG of 5792 x 5792", png("", 5792, 5792), 320, 240, true},
        // Decoded whole, then copied to a premultiplied image to be scaled: 2 x 128 MiB. Each
        // peaked at 291 MB when only the decoded image was counted.
        {"interlaced PNG of 5792 x 5792", png("", 5792, 5792, 8, 6, true), 320, 240, false},
        {"16-bit PNG of 4096 x 4096", png("", 4096, 4096, 16), 320, 240, false},
        {"interlaced PNG of 4096 x 4096", png("", 4096, 4096, 8, 6, true), 320, 240, true},
        {"16-bit PNG of 2896 x 2896", png("", 2896, 2896, 16), 320, 240, true},
        // Opaque 8-bit colour is scaled as it is decoded: no copy.
        {"interlaced opaque PNG of 5792 x 5792", png("", 5792, 5792, 8, 2, true), 320, 240, true},
        // A byte a pixel, and four more in the held format.
        {"grey PNG of 6300 x 6300 decoded whole", png("", 6300, 6300, 8, 0), 0, 0, true},
        {"grey PNG of 6500 x 6500 decoded whole", png("", 6500, 6500, 8, 0), 0, 0, false},
        {"PNG claiming 2^31 - 1 both ways", png("", 0x7FFFFFFF, 0x7FFFFFFF), 320, 240, false},
    };
    for (const auto& c : cases) {
        const PictureHeader header = PictureHeader::read(c.bytes);
        // A claim that is too large may already be refused by read with TooMuchWork, and such a
        // case is skipped. A case that fits must read without refusal.
        if (!c.fits && header.refusal() == Refusal::TooMuchWork) {
            continue; // refused before its memory counts
        }
        ASSERT_TRUE(header.isReadable()) << c.name;
        const int w = c.heldWidth ? c.heldWidth : header.width();
        const int h = c.heldHeight ? c.heldHeight : header.height();
        const std::int64_t bytes = header.decodeBytes(w, h);
        EXPECT_EQ(bytes <= Picture::kMaxDecodeBytes, c.fits)
            << c.name << ": " << bytes / kMiB << " MiB";
        // The decoded image is always part of the total, so the total is never smaller than it.
        EXPECT_GE(bytes, header.decodedImageBytes(w, h)) << c.name;
    }
}

// A JPEG is decoded at 1/2, 1/4 or 1/8 of its size when that still covers the held size, and
// scaled from there; what that takes depends on the step, which the held size chooses.
TEST(PictureHeader, AJpegIsCountedAtTheScaleItIsDecodedAt) {
    // At 4 bytes a pixel, a 320 x 240 hold takes the 1/8 step's 500 x 375, which still covers it.
    // A 1999 x 1500 hold needs the 1/2 step's 2000 x 1500, and 320 x 3000 needs full height, so it
    // needs full size.
    const PictureHeader header = PictureHeader::read(jpeg({0xC0, 4000, 3000, k420}));
    struct Case {
        int heldWidth, heldHeight;
        std::int64_t decodedImage;
    };
    const Case cases[] = {
        {4000, 3000, 4000 * 3000 * 4}, {2000, 1500, 2000 * 1500 * 4}, {1999, 1500, 2000 * 1500 * 4},
        {1000, 750, 1000 * 750 * 4},   {999, 750, 1000 * 750 * 4},    {320, 240, 500 * 375 * 4},
        {320, 3000, 4000 * 3000 * 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(header.decodedImageBytes(c.heldWidth, c.heldHeight), c.decodedImage)
            << c.heldWidth << " x " << c.heldHeight;
    }
}

// Concatenates the pieces neededBytes returns, for comparison with a whole expected string.
std::string joined(const std::vector<std::string_view>& pieces) {
    std::string bytes;
    for (const std::string_view piece : pieces) {
        bytes += piece;
    }
    return bytes;
}

// The decoder reads and keeps comments, Exif, colour profiles, texts and suggested palettes
// whole: 64 MB of them once took the window's memory past 400 MB. It is handed the picture
// without them, and with what changes its pixels.
TEST(PictureHeader, TheDecoderIsHandedWhatMakesThePixels) {
    const Frame f{0xC2, 64, 48, k420};
    const std::string tables = jpegSegment(0xDB, std::string(65, '\1'));
    // head is what the decoder is handed when nothing is dropped: the start marker, the tables,
    // the frame and one scan of all three components.
    const std::string head = "\xFF\xD8" + tables + frameSegment(f) + scanSegment(3);
    const std::string data = raw("\x12\x34\xFF\x00\x56");
    const std::string comment = jpegSegment(0xFE, "a comment");
    const std::string exif = jpegSegment(0xE1, raw("Exif\0\0MM"));
    const std::string profile = jpegSegment(0xE2, raw("ICC_PROFILE\0\1\1"));
    const std::string jfif = jpegSegment(0xE0, raw("JFIF\0\1\1\0\0\1\0\1\0\0"));
    const std::string adobe = jpegSegment(0xEE, raw("Adobe\0\144\0\0\0\0\1"));
    const std::string transparency = pngChunk("tRNS", raw("\0\0"));
    const std::string ancillary =
        pngChunk("gAMA", bigEndian32(45455)) + pngChunk("sPLT", raw("p\0\x08\1\2\3\4\0\5")) +
        pngChunk("pHYs", std::string(9, '\1')) + pngChunk("iCCP", raw("p\0\0\x78\x9C"));
    struct Case {
        const char* name;
        std::string bytes;
        std::string handed;
    };
    // Comments, Exif and the colour profile are dropped, while JFIF, Adobe, tables, frames and
    // scans stay. Of PNG's ancillary chunks only tRNS stays, and a chunk of unknown critical type
    // is kept.
    const Case cases[] = {
        {"a JPEG with nothing to drop", head + data + "\xFF\xD9", head + data + "\xFF\xD9"},
        {"JPEG comments, Exif and a colour profile",
         "\xFF\xD8" + exif + profile + comment + tables + frameSegment(f) + comment +
             scanSegment(3) + data + "\xFF\xD9",
         head + data + "\xFF\xD9"},
        {"the JFIF and Adobe segments stay",
         "\xFF\xD8" + jfif + exif + adobe + tables + frameSegment(f) + scanSegment(3) + data +
             "\xFF\xD9",
         "\xFF\xD8" + jfif + adobe + tables + frameSegment(f) + scanSegment(3) + data + "\xFF\xD9"},
        // Bytes between segments that the decoder skips: left out with the segment before them,
        // or the decoder's view no longer started as a JPEG (found by fuzzing).
        {"stray bytes after a left-out segment",
         "\xFF\xD8" + exif + "JFIF" + tables + "\x3B" + frameSegment(f) + scanSegment(3) + data +
             "\xFF\xD9",
         head + data + "\xFF\xD9"},
        {"stuffed zeros and restart markers before the first scan",
         "\xFF\xD8" + tables + raw("\xFF\x00x\xFF\xD3") + frameSegment(f) + "\xFF\x01" +
             scanSegment(3) + data + "\xFF\xD9",
         head + data + "\xFF\xD9"},
        {"fill bytes before a left-out segment",
         head + data + "\xFF" + comment + "\xD8" + scanSegment(3) + data + "\xFF\xD9",
         head + data + "\xD8" + scanSegment(3) + data + "\xFF\xD9"},
        {"a comment between scans", head + data + comment + scanSegment(3) + data + "\xFF\xD9",
         head + data + scanSegment(3) + data + "\xFF\xD9"},
        {"bytes after the JPEG's end", head + data + "\xFF\xD9" + exif + "trailing",
         head + data + "\xFF\xD9"},
        {"a JPEG cut short in its data", head + data, head + data},
        {"a PNG with nothing to drop", png(""), png("")},
        {"PNG text chunks", png(kTextChunks), png("")},
        {"PNG ancillary chunks but the transparency",
         png(ancillary + kTextChunks + transparency + ancillary), png(transparency)},
        {"a critical chunk the decoder does not know stays", png(pngChunk("ABCD", "x")),
         png(pngChunk("ABCD", "x"))},
        {"bytes after the PNG's end", png("") + pngChunk("tEXt", "late") + "trailing", png("")},
    };
    for (const Case& c : cases) {
        const PictureHeader header = PictureHeader::read(c.bytes);
        ASSERT_TRUE(header.isReadable()) << c.name;
        // neededBytes returns views into c.bytes, and c.bytes outlives the join within this
        // iteration.
        EXPECT_EQ(joined(header.neededBytes(c.bytes)), c.handed) << c.name;
        // dropsBytes is true exactly when the joined pieces differ from the input.
        EXPECT_EQ(header.dropsBytes(), c.handed != c.bytes) << c.name;
        const PictureHeader handed = PictureHeader::read(c.handed);
        // What is handed must itself read without refusal and drop nothing, so handing it on a
        // second time changes nothing.
        EXPECT_TRUE(handed.isReadable() && !handed.dropsBytes()) << c.name;
    }
}

// A scan's header and its band of coefficients.
std::string bandScan(const std::vector<int>& ids, int first, int last) {
    // The ids name the components, and first and last bound the coefficient band, with 0 to 0
    // meaning DC only. The approximation byte is 0.
    std::string payload(1, static_cast<char>(ids.size()));
    for (const int id : ids) {
        payload += {static_cast<char>(id), '\0'};
    }
    return jpegSegment(
        0xDA, payload + std::string{static_cast<char>(first), static_cast<char>(last), '\0'});
}

// A frame and `count` scans of `scan` without data, up to the end of the image.
std::string scans(const Frame& f, const std::string& scan, int count,
                  const std::string& beforeScans = "") {
    // beforeScans goes between the frame and the first scan, for example a restart interval.
    std::string bytes = "\xFF\xD8" + frameSegment(f) + beforeScans;
    for (int i = 0; i < count; ++i) {
        bytes += scan;
    }
    // The end-of-image marker closes the bytes, so every scan up to it is counted.
    return bytes + "\xFF\xD9";
}

// A 100 KB progressive JPEG of 10,000 empty scans held the window 71 s: the decoder walks every
// block of the frame for every scan, data or none. Every scan up to the end of the image counts,
// and so does every block each one covers.
TEST(PictureHeader, ScansAndTheirBlocksAreCountedToTheEnd) {
    // A scans value of -1 means read must refuse with TooMuchWork. Otherwise work is the expected
    // scanWork.
    struct Case {
        const char* name;
        std::string bytes;
        int scans;
        std::int64_t work;
    };
    // 8192 / 8 = 1024 blocks each way, 2^20 in all. Each DC scan of this frame therefore costs
    // 2^20, and `most` of them fill kMaxScanWork down to a whole scan.
    const Frame grey{0xC2, 8192, 8192, {0x11}}; // 2^20 blocks
    const int most = static_cast<int>(PictureHeader::kMaxScanWork >> 20);
    const Frame small{0xC2, 17, 9, k420};
    // Over this frame, one 63-coefficient arithmetic scan costs 875 x 875 x 63 = 48,234,375, and a
    // second one is refused.
    const Frame arithmetic{0xCA, 7000, 7000, {0x11}}; // 875 x 875 blocks
    const std::string dc = bandScan({1}, 0, 0);
    // A restart-interval segment of one block, so a restart follows every block.
    const std::string everyBlock = jpegSegment(0xDD, bigEndian16(1));
    // For the 17 x 9 frame, component 1 alone covers 3 x 2 = 6 blocks, and component 2 at 9 x 5
    // pixels covers 2 x 1. Interleaved, there are 2 x 1 units of 6 blocks, 12 in all, so three
    // such scans make 36. 56000 / 8 gives 7000 x 7000 blocks, and a restart every 7000 adds 7000.
    const Case cases[] = {
        // Y 3 x 2 blocks of its own; interleaved, 2 x 1 units of 4 + 1 + 1 blocks.
        {"17 x 9 at 4:2:0, one component", scans(small, bandScan({1}, 1, 63), 1), 1, 6},
        {"17 x 9 at 4:2:0, a chroma component", scans(small, bandScan({2}, 1, 63), 1), 1, 2},
        {"17 x 9 at 4:2:0, interleaved", scans(small, bandScan({1, 2, 3}, 0, 0), 1), 1, 12},
        {"scans after a comment and tables",
         scans(small, jpegSegment(0xFE, "c") + jpegSegment(0xC4, "t") + bandScan({1, 2, 3}, 0, 0),
               3),
         3, 36},
        {"scans as many as allowed", scans(small, dc, PictureHeader::kMaxScans),
         PictureHeader::kMaxScans, PictureHeader::kMaxScans * 6},
        {"one scan more", scans(small, dc, PictureHeader::kMaxScans + 1), -1, 0},
        {"10,000 empty scans over 10000 x 10000", scans({0xC2, 10000, 10000, {0x11}}, dc, 10000),
         -1, 0},
        {"as many scans over 8192 x 8192 as the blocks allow", scans(grey, dc, most), most,
         std::int64_t{most} << 20},
        {"one scan more over it", scans(grey, dc, most + 1), -1, 0},
        // 7000 x 7000 blocks, each a restart: twice the blocks.
        {"a baseline frame of 56000 x 56000", scans({0xC0, 56000, 56000, {0x11}}, dc, 1), 1,
         7000LL * 7000},
        {"restarts after every block of it", scans({0xC0, 56000, 56000, {0x11}}, dc, 1, everyBlock),
         -1, 0},
        {"a restart every 7000 blocks",
         scans({0xC0, 56000, 56000, {0x11}}, dc, 1, jpegSegment(0xDD, bigEndian16(7000))), 1,
         7000LL * 7000 + 7000},
        // Arithmetic decoding makes out each coefficient of the band, data or none.
        {"an arithmetic scan of 63 coefficients", scans(arithmetic, bandScan({1}, 1, 63), 1), 1,
         875LL * 875 * 63},
        {"two of them", scans(arithmetic, bandScan({1}, 1, 63), 2), -1, 0},
        {"two such scans Huffman-coded", scans({0xC2, 7000, 7000, {0x11}}, bandScan({1}, 1, 63), 2),
         2, 2LL * 875 * 875},
    };
    for (const Case& c : cases) {
        const PictureHeader header = PictureHeader::read(c.bytes);
        if (c.scans < 0) {
            EXPECT_EQ(header.refusal(), Refusal::TooMuchWork) << c.name;
            continue;
        }
        ASSERT_TRUE(header.isReadable()) << c.name;
        EXPECT_EQ(header.scans(), c.scans) << c.name;
        EXPECT_EQ(header.scanWork(), c.work) << c.name;
    }
}

// Segments and chunks cost the decoder a read each, and the view it is handed a piece each.
TEST(PictureHeader, SegmentsAndChunksAreBounded) {
    // Empty comment and Huffman-table segments, repeated between the frame and the scan.
    const std::string comment = jpegSegment(0xFE, "");
    const std::string dht = jpegSegment(0xC4, "");
    auto jpegOf = [&](const std::string& repeated, int count) {
        std::string between;
        for (int i = 0; i < count; ++i) {
            between += repeated;
        }
        return "\xFF\xD8" + frameSegment({0xC0, 64, 48, k420}) + between + scanSegment(3) +
               "\xFF\xD9";
    };
    auto pngOf = [&](const std::string& repeated, int count) {
        std::string between;
        for (int i = 0; i < count; ++i) {
            between += repeated;
        }
        return png(between);
    };
    // jpegOf puts most - 2 repeats beside its frame and scan, and pngOf puts most - 3 beside the
    // header, data and end chunks; those are the most that read. One repeat more is refused,
    // whether the repeat is dropped like comments and text or kept like tables and data chunks.
    const int most = PictureHeader::kMaxSegments;
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"JPEG segments as many as allowed", jpegOf(comment, most - 2), true},
        {"one more", jpegOf(comment, most - 1), false},
        {"kept segments too", jpegOf(dht, most - 1), false},
        {"PNG chunks as many as allowed", pngOf(pngChunk("tEXt", "a"), most - 3), true},
        {"one more", pngOf(pngChunk("tEXt", "a"), most - 2), false},
        {"data chunks too", pngOf(pngChunk("IDAT", ""), most - 2), false},
    };
    for (const Case& c : cases) {
        const PictureHeader header = PictureHeader::read(c.bytes);
        EXPECT_EQ(header.refusal(), c.readable ? Refusal::None : Refusal::TooMuchWork) << c.name;
    }
}

} // namespace
