// Decoding the worst pictures for a thumbnail, each at most the 64 MiB a thumbnail's answer may
// hold and each built to sit at the bounds the header inspection sets (scans, blocks over all
// scans, restarts, segments, chunks, memory), against the floor of a 12-megapixel camera photo
// decoded the same way in the same run. Goal: every one decoded or refused within 2 s.
// Usage: picture_bench [ROUNDS] [NAME_PART]   (default 3 rounds; the median counts)
#include "CameraPhoto.h"
#include "Measure.h"
#include "SlowPictures.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureDecoderPrivate.h"
#include "platform/ui/PictureHeader.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using namespace slow_pictures;

namespace {

constexpr double kGoalSeconds = 2.0;
constexpr std::int64_t kBoundBlocks = PictureHeader::kMaxScanWork;
constexpr int kSegments = PictureHeader::kMaxSegments;

// The side of a square frame of `blocks` blocks.
int sideOf(std::int64_t blocks) {
    // Square root rounds down, so the frame holds at most `blocks` blocks: 2^20 blocks give a root
    // of 1024 and a side of 8192 pixels.
    return 8 * static_cast<int>(std::sqrt(static_cast<double>(blocks)));
}

// Bytes an arithmetic decoder reads as real data (no marker among them).
std::string noise(std::size_t size) {
    // The fixed seed gives every run the same bytes, and `% 255` keeps each byte in 0..254, so no
    // 0xFF ever starts a marker.
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() % 255);
    }
    return bytes;
}

// Each case is built by `make` only once it is reached, so cases skipped by the name filter cost
// no time or memory.
struct Case {
    const char* name;
    std::function<std::string()> make;
};

std::vector<Case> cases() {
    // 8192 pixels make 1024 blocks a side, 2^20 in all, so `scansOfWide` full scans together reach
    // the blocks' bound.
    const int wide = 8192; // a grey frame of 2^20 blocks
    const int scansOfWide = static_cast<int>(kBoundBlocks >> 20);
    const int arithmeticSide = 7000; // 875 x 875 blocks, each of 64 coefficients within the bound
    return {
        {"a 12-megapixel camera photo (floor)",
         [] {
             return cameraPhoto();
         }},
        {"100 KB of empty scans over 10000 x 10000",
         [] {
             return emptyScans(10000, 10000, 100'000);
         }},
        {"2 MB of empty scans over 10000 x 10000",
         [] {
             return emptyScans(10000, 10000, 2'000'000);
         }},
        {"empty scans up to the blocks' bound",
         [&] {
             // The byte budget is the header, exactly `scansOfWide` scan headers and the two-byte
             // end marker, so emptyScans fits that many scans and no more.
             return emptyScans(wide, wide,
                               start(0xC2, wide, wide, 1).size() +
                                   scansOfWide * scan(1, 0, 0).size() + 2);
         }},
        {"one-bit scans up to the blocks' bound",
         [&] {
             return oneBitScans(wide, wide, scansOfWide);
         }},
        {"scans up to their bound over a small frame",
         [] {
             return oneBitScans(64, 64, PictureHeader::kMaxScans);
         }},
        {"two-bit baseline of 3 components at the blocks' bound",
         [] {
             return twoBitBaseline(sideOf(kBoundBlocks / 3), sideOf(kBoundBlocks / 3), 3);
         }},
        {"two-bit grey baseline at the decoded image's limit",
         [] {
             return twoBitBaseline(46000, 46000, 1);
         }},
        {"64 MiB of densest Huffman data",
         [] {
             // The 1024 bytes kept back leave room for the headers and end marker within the
             // answer's limit.
             return denseBaseline(16000, 16000, kAnswerLimit - 1024);
         }},
        {"a restart after every block, markers present",
         [] {
             return restartEveryBlock(36656, 36656);
         }},
        {"a restart after every block, markers missing",
         [] {
             return restartsMissing(sideOf(kBoundBlocks / 2), sideOf(kBoundBlocks / 2));
         }},
        {"arithmetic progressive scan at the blocks' bound",
         [&] {
             return arithmeticScans(0xCA, arithmeticSide, arithmeticSide, 1, 1, 63, noise(8 << 20));
         }},
        {"arithmetic sequential scan at the blocks' bound",
         [&] {
             return arithmeticScans(0xC9, arithmeticSide, arithmeticSide, 1, 0, 63,
                                    noise(16 << 20));
         }},
        {"Huffman tables redefined in bulk",
         [] {
             // As many full table segments as fit in the answer, less one to leave room for the
             // frame, tables and scan around them.
             return withSegments(fullTables(), kAnswerLimit / fullTables().size() - 1);
         }},
        {"quantisation tables redefined at the segments' bound",
         [] {
             return withSegments(quantisation(), kSegments - 4);
         }},
        {"64 MB of comments",
         [] {
             // 65533 bytes is the largest payload a JPEG segment's 16-bit length allows once it
             // counts its own two bytes; with the marker each segment is 65537 bytes, and 976 of
             // them come to about 63.96 MB.
             return withSegments(jpegSegment(0xFE, std::string(65533, 'c')), 976);
         }},
        {"empty comments beyond the segments' bound",
         [] {
             // An empty comment segment is four bytes (marker and length), so this count nearly
             // fills the answer, far past the segments' bound.
             return withSegments(jpegSegment(0xFE, ""), kAnswerLimit / 4 - 64);
         }},
        {"64 MiB of stray bytes and stuffed zeros before the frame",
         [] {
             std::string stray;
             stray.reserve(kAnswerLimit);
             // Each group is a stray byte, then 0xFF followed by a stuffed zero, three bytes,
             // repeated while they fit under the limit less 1024.
             while (stray.size() + 3 < kAnswerLimit - 1024) {
                 stray += std::string("x\xFF\x00", 3);
             }
             // substr(2) drops the second picture's start-of-image marker, so the stray bytes sit
             // between the first quantisation table and the frame.
             return "\xFF\xD8" + quantisation() + stray + withSegments(quantisation(), 1).substr(2);
         }},
        {"RGBA PNG of 7000 x 7000, Paeth",
         [] {
             return paethPng({7000, 7000, 8, 6, false});
         }},
        {"interlaced RGBA PNG of 5000 x 5000, Paeth",
         [] {
             return paethPng({5000, 5000, 8, 6, true});
         }},
        {"interlaced RGB PNG of 5700 x 5700, Paeth",
         [] {
             return paethPng({5700, 5700, 8, 2, true});
         }},
        {"16-bit RGBA PNG of 3500 x 3500, Paeth",
         [] {
             return paethPng({3500, 3500, 16, 6, false});
         }},
        {"grey PNG of 1 x 1,000,000 interlaced",
         [] {
             return paethPng({1, 1'000'000, 8, 0, true});
         }},
        {"PNG with 64 MiB of data after its picture",
         [] {
             return pngWithDataAfterImage(kAnswerLimit - 4096);
         }},
        {"PNG of data chunks at the chunks' bound",
         [] {
             return manyChunksPng(kSegments - 4);
         }},
        {"PNG of empty data chunks beyond it",
         [] {
             // An empty chunk is twelve bytes (length, type and CRC), so the count fills the
             // answer with chunks.
             return manyChunksPng(static_cast<int>(kAnswerLimit / 12) - 64);
         }},
    };
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const char* only = argc > 2 ? argv[2] : nullptr;
    // The handler is installed before the application exists, so warnings raised while it is set
    // up are silenced too.
    qInstallMessageHandler(quiet); // damaged pictures make the decoders warn
    QGuiApplication application(argc, argv);

    double floor = 0;
    double worst = 0;
    std::printf("%-56s %10s %8s %9s %7s\n", "picture", "bytes", "result", "seconds", "x floor");
    for (const Case& c : cases()) {
        // `floor` stays zero until the first case is timed, so the camera photo runs whatever the
        // name filter, and its time divides every later one.
        const bool isFloor = floor == 0;
        if (!isFloor && only && !std::strstr(c.name, only)) {
            continue;
        }
        // The picture is built before any timing starts, so only the decoding is measured.
        const std::string bytes = c.make();
        std::vector<double> times;
        bool shown = false;
        for (int r = 0; r < rounds; ++r) {
            const auto started = Clock::now();
            // Every round decodes for a 320 x 240 thumbnail under the same decode byte limit, so
            // cases compare with the floor on equal terms.
            const DecodedPicture decoded =
                decodePicture(bytes, QSize(320, 240), Picture::kMaxDecodeBytes);
            times.push_back(seconds(Clock::now() - started));
            // Only the last round's result is reported; the rounds decode the same bytes.
            shown = !decoded.image.isNull();
        }
        // The median takes the middle round when there are three, so one slow round caused by the
        // machine does not decide the result.
        const double took = median(times);
        if (isFloor) {
            floor = took;
        } else {
            // The floor is left out of the worst, since the goal applies to the slow pictures
            // only.
            worst = std::max(worst, took);
        }
        std::printf("%-56s %10zu %8s %9.3f %7.1f\n", c.name, bytes.size(),
                    shown ? "shown" : "refused", took, took / floor);
        std::fflush(stdout);
    }
    std::printf("slowest %.3f s (goal %.1f s): %s\n", worst, kGoalSeconds,
                worst <= kGoalSeconds ? "met" : "MISSED");
    // The exit status is 1 when the slowest case exceeds the goal, and 0 otherwise.
    return worst <= kGoalSeconds ? 0 : 1;
}
