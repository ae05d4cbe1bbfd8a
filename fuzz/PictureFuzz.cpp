// Arbitrary bytes into the picture decoding, as a thumbnail fetch hands a camera's answer over:
// whatever a header claims, decoding keeps to its budget, and a picture that comes back is what
// the header said. The budget is small, so that runs stay quick and an allocation the header
// inspection does not count stands out (run with -malloc_limit_mb a little above it). The first
// byte of the input chooses the draw the picture is decoded for. A PNG's chunk checksums are
// made right before anything reads it: a mutation seldom keeps them right, and the decoder stops
// at the first wrong one, so runs would hardly ever reach its pixels.
#include "platform/ui/PictureDecoderPrivate.h"
#include "platform/ui/PictureHeader.h"

#include <QtGlobal>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t kBudget = std::int64_t{16} * 1024 * 1024;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string withChunkChecksums(std::string_view input) {
    std::string bytes(input);
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) != 0) {
        return bytes;
    }
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) {
            break;
        }
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        const auto crc = static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4));
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
        }
        at += length + std::size_t{12};
    }
    return bytes;
}

// Damaged pictures make the decoders warn; thousands of warnings a second only slow the run.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = [] {
        qInstallMessageHandler(quiet);
        return true;
    }();
    (void)installed;
    if (size < 1) {
        return 0;
    }
    const QSize draws[] = {QSize(), QSize(320, 240), QSize(32, 24), QSize(1, 1)};
    const QSize draw = draws[data[0] % 4];
    const std::string input =
        withChunkChecksums(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string_view bytes = input;

    const PictureHeader header = PictureHeader::read(bytes);
    if (!header.isReadable()) {
        check(header.decodeBytes(320, 240) == 0);
    } else {
        check(header.width() > 0 && header.height() > 0);
        check(header.decodeBytes(header.width(), header.height()) >=
              header.decodedImageBytes(header.width(), header.height()));
        check(header.scans() <= PictureHeader::kMaxScans);
        check(header.scanWork() <= PictureHeader::kMaxScanWork);
        // What the decoder is handed reads as the same picture, and nothing more of it drops.
        std::string needed;
        for (const std::string_view piece : header.neededBytes(bytes)) {
            check(!piece.empty() && piece.data() >= bytes.data() &&
                  piece.data() + piece.size() <= bytes.data() + bytes.size());
            needed.append(piece);
        }
        check(needed.size() <= bytes.size() &&
              header.dropsBytes() == (needed.size() < bytes.size()));
        const PictureHeader again = PictureHeader::read(needed);
        check(again.isReadable() && !again.dropsBytes());
        check(again.width() == header.width() && again.height() == header.height());
        check(again.scans() == header.scans() && again.scanWork() == header.scanWork());
        check(again.decodeBytes(320, 240) == header.decodeBytes(320, 240));
    }

    const DecodedPicture decoded = decodePicture(bytes, draw, kBudget);
    if (!decoded.image.isNull()) {
        check(header.isReadable());
        check(decoded.ownSize == QSize(header.width(), header.height()));
        QSize held = decoded.ownSize;
        if (draw.isValid()) {
            held = held.boundedTo(draw);
        }
        check(decoded.image.size() == held);
        check(header.decodeBytes(held.width(), held.height()) <= kBudget);
        check(decoded.image.format() == QImage::Format_ARGB32_Premultiplied);
    }
    return 0;
}
