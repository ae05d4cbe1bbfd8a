// Arbitrary bytes into the picture decoding, as a thumbnail fetch hands a camera's answer over:
// whatever a header claims, decoding keeps to its budget, and a picture that comes back is what
// the header said. The budget is small, so that runs stay quick and an allocation the header
// inspection does not count stands out (run with -malloc_limit_mb a little above it). The first
// byte of the input chooses the draw the picture is decoded for.
#include "platform/ui/PictureDecoderPrivate.h"
#include "platform/ui/PictureHeader.h"

#include <QtGlobal>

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
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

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
