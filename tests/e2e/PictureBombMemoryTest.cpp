// A photo as hostile as anyone answering in the camera's place likes, clicked in the media list:
// the application's peak resident memory stays bounded while it makes the thumbnail, and a real
// camera's largest photo still shows. An executable of its own, run as one process per case
// under CTest, so that no other test's memory counts.
#include "PictureBombs.h"
#include "ResidentMemory.h"
#include "SelectionFixture.h"

#include <cstdio>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// Before the decoder's own buffers were counted, the progressive JPEG claiming 46000 x 46000
// peaked at 6.2 GB, the one claiming 30000 x 30000 at 2.7 GB, the PNG whose text chunk claims
// 1.6 GB at 1.6 GB and the zTXt bomb at 1.9 GB.
constexpr std::size_t kPeakLimit = 300 * kMiB;

const std::string kConnectionMessage =
    "Trying to connect. Please check your GoPro Wifi connection.";

struct BombCase {
    const char* name;
    std::string (*make)();
    const char* fileInfo; // the file info line when the photo shows; nullptr when it is refused
    bool quarters = true; // what shows is the photo's four quarters
    // Bytes after the picture's end, made while they are sent so that the camera's side of this
    // process holds none of them.
    std::size_t padding = 0;
    // Instead of make: a picture with tens of MB inside it, sent as it is made.
    StreamedPicture (*stream)() = nullptr;
};

void PrintTo(const BombCase& c, std::ostream* out) {
    *out << c.name;
}

std::string tiny(JpegCoding coding) {
    return quarterJpeg(64, 48, coding, k420);
}

const BombCase kCases[] = {
    {"progressive JPEG claiming 46000 x 46000",
     [] { return withClaimedSize(tiny(JpegCoding::Progressive), 46000, 46000); }, nullptr},
    {"progressive JPEG claiming 30000 x 30000",
     [] { return withClaimedSize(tiny(JpegCoding::Progressive), 30000, 30000); }, nullptr},
    {"JPEG of one scan per component claiming 30000 x 30000",
     [] { return withClaimedSize(tiny(JpegCoding::ScanPerComponent), 30000, 30000); }, nullptr},
    {"baseline JPEG claiming 65500 x 65500",
     [] { return withClaimedSize(tiny(JpegCoding::Baseline), 65500, 65500); }, nullptr},
    // Decoded at 1/8 of its size into 126 MiB, within the budget: it shows, grey.
    {"baseline JPEG claiming 46000 x 46000",
     [] { return withClaimedSize(tiny(JpegCoding::Baseline), 46000, 46000); }, "46000x46000, JPG",
     false},
    {"PNG whose text chunk claims 1.6 GB", pngTextLengthLiar, nullptr},
    {"PNG of 400 zTXt chunks inflating to 400 MB", [] { return pngTextBomb("zTXt", 400, 1 << 20); },
     "16x16, JPG"},
    {"PNG of 400 iTXt chunks inflating to 400 MB", [] { return pngTextBomb("iTXt", 400, 1 << 20); },
     "16x16, JPG"},
    {"50-megapixel progressive JPEG at 4:2:0",
     [] { return quarterJpeg(8160, 6120, JpegCoding::Progressive, k420); }, "8160x6120, JPG"},
    {"50-megapixel progressive JPEG at 4:2:2",
     [] { return quarterJpeg(8160, 6120, JpegCoding::Progressive, k422); }, "8160x6120, JPG"},
    {"50-megapixel baseline JPEG at 4:4:4",
     [] { return quarterJpeg(8160, 6120, JpegCoding::Baseline, k444); }, "8160x6120, JPG"},
    // Its decoder would keep 286 MiB of coefficients: beyond what any one picture may take.
    {"50-megapixel progressive JPEG at 4:4:4",
     [] { return quarterJpeg(8160, 6120, JpegCoding::Progressive, k444); }, nullptr},
    // Held whole while its 146 MiB of coefficients were decoded, it peaked at 429 MiB.
    {"50-megapixel progressive JPEG at 4:2:0 padded to 200 MB",
     [] { return quarterJpeg(8160, 6120, JpegCoding::Progressive, k420); }, nullptr, true,
     200 * kMiB},
    // The decoder kept every comment and Exif segment, and the toolkit made texts of the
    // comments: 410 MB and 255 MB at their peak. They are left out of what it is handed.
    {"JPEG after 64 MB of comment segments", nullptr, "64x48, JPG", true, 0,
     [] {
         return jpegAfterSegments(tiny(JpegCoding::Baseline), 0xFE, "", 64'000'000);
     }},
    {"JPEG after 64 MB of Exif segments", nullptr, "64x48, JPG", true, 0,
     [] {
         return jpegAfterSegments(tiny(JpegCoding::Progressive), 0xE1, std::string("Exif\0\0", 6),
                                  64'000'000);
     }},
    // The decoder made a palette of 10 bytes an entry out of the chunk's 6: 355 MB at its peak.
    {"PNG with a 60 MB suggested palette", nullptr, "16x16, JPG", true, 0,
     [] {
         return pngAfterPalette(60'000'000);
     }},
    // Decoded whole and copied whole to be scaled: 291 MB at the peak, counted at 135 MB.
    {"interlaced RGBA PNG of 5792 x 5792", [] { return quarterPngOf(5792, 5792, 8, true); },
     nullptr},
    {"16-bit RGBA PNG of 4096 x 4096", [] { return quarterPngOf(4096, 4096, 16, false); }, nullptr},
    // Half as large, each copy counted: within the budget.
    {"interlaced RGBA PNG of 4096 x 4096", [] { return quarterPngOf(4096, 4096, 8, true); },
     "4096x4096, JPG"},
    {"16-bit RGBA PNG of 2896 x 2896", [] { return quarterPngOf(2896, 2896, 16, false); },
     "2896x2896, JPG"},
};

// Whether the 320 x 240 area shows the four quarters of a test photo in their corners.
bool showsQuarters(const QImage& area) {
    const QPoint at[4] = {{80, 60}, {240, 60}, {80, 180}, {240, 180}};
    for (int q = 0; q < 4; ++q) {
        if (!nearColor(area.pixelColor(at[q]), kQuarterColors[q])) {
            return false;
        }
    }
    return true;
}

class PictureBombMemory : public SelectionFixture, public testing::WithParamInterface<BombCase> {};

TEST_P(PictureBombMemory, PeakResidentMemoryStaysBounded) {
    const BombCase& c = GetParam();
    if (c.stream) {
        const StreamedPicture photo = c.stream();
        serveFolder({{"GOPR0001.JPG", "", photo.head.size() + photo.bulkSize + photo.tail.size()}});
        FakeReply reply = replyFor({"GOPR0001.JPG", photo.head});
        reply.bulk = photo.bulk;
        reply.bulkSize = photo.bulkSize;
        reply.tail = photo.tail;
        m_camera.setReply("/videos/DCIM/100GOPRO/GOPR0001.JPG", reply);
    } else {
        const std::string photo = c.make();
        serveFolder({{"GOPR0001.JPG", photo}});
        if (c.padding > 0) {
            FakeReply reply = replyFor({"GOPR0001.JPG", photo});
            reply.bulk = std::string(64 * 1024, '\0');
            reply.bulkSize = c.padding;
            m_camera.setReply("/videos/DCIM/100GOPRO/GOPR0001.JPG", reply);
        }
    }
    auto window = openListed(1);
    countChanges();

    const std::string fileInfoBefore = window->FIlbl().Text();
    resetPeakMemory();
    const std::size_t before = statusBytes("VmHWM");
    clickRow(0);
    ASSERT_TRUE(awaitChanges(1)) << c.name;
    const std::size_t peak = statusBytes("VmHWM");
    std::printf("%s: peak resident memory %zu MiB (%zu MiB before the click)\n", c.name,
                peak / kMiB, before / kMiB);

    if (c.fileInfo) {
        EXPECT_TRUE(messages().empty()) << c.name;
        EXPECT_EQ(window->FIlbl().Text(), c.fileInfo) << c.name;
        EXPECT_EQ(showsQuarters(area()), c.quarters) << c.name;
    } else {
        EXPECT_EQ(messages(), std::vector<std::string>{kConnectionMessage}) << c.name;
        EXPECT_EQ(window->FIlbl().Text(), fileInfoBefore) << c.name;
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory aside on purpose.
    EXPECT_LT(peak, kPeakLimit) << c.name;
#endif
}

INSTANTIATE_TEST_SUITE_P(Camera, PictureBombMemory, testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
