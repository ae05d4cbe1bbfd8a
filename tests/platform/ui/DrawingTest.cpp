/*
 * Tests drawing on a Canvas and a Picture, and decoding pictures from bytes and shipped files. The
 * canvas tests show what code-drawn content does across repaints and Refresh(true), that a
 * backdrop sits under the paint handler's drawing, and that a paint handler's exception is
 * reported only after the paint. The Picture tests cover DrawPicture source and destination
 * rectangles, which formats FromData accepts, and OpenFromApp's resource folder rules. They also
 * show that a picture decoded for a small draw keeps its own size but is held smaller, and that
 * oversized or damaged data is refused or held within Picture::kMaxDecodeBytes. Two tests read
 * /proc/self/maps for Qt image plug-ins and skip themselves when an earlier test in the same
 * process has already loaded them.
 */
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/Window.h"
#include "support/Await.h"
#include "support/JpegBytes.h"
#include "support/PictureBombs.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

namespace {

constexpr Color kRed{0xFF0000};
constexpr Color kBlue{0x0000FF};
constexpr Color kGreen{0x00FF00};

// QRgb carries alpha in its top byte, and masking keeps only the low 24 bits, so opaque red
// 0xFFFF0000 compares equal to kRed's 0xFF0000.
Color pixelOf(const QImage& image, int x, int y) {
    return Color{image.pixelColor(x, y).rgb() & 0xFFFFFF};
}

// A 400 x 300 window holding one canvas named "Canvas1", sized 320 x 240, which the first test
// checks on the grab. CreateControls must add the canvas before its SetProperties call, because
// canvas() finds it by that name.
class CanvasWindow : public Window {
public:
    Canvas& canvas() const { return ControlAs<Canvas>("Canvas1"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 400, 300, "Canvas");
        }));
    }
    void CreateControls() override {
        AddControl("Canvas1", std::make_unique<Canvas>());
        SetProperties(canvas(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 23, 20, 320, 240);
                      }));
    }
};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { installUnhandledExceptionReport(); }
    void TearDown() override { window_registry::closeAll(); }
    ScriptedDesktopScope desktop;
};

TEST_F(DrawingTest, DrawingThroughCanvasGraphicsStaysUntilRefresh) {
    auto window = DefaultInstance<CanvasWindow>();
    Canvas& canvas = window->canvas();
    // The frame that the paint handler draws on every repaint.
    canvas.Paint.bind([](Canvas& c, Graphics& g) {
        g.setForeColor(kBlue);
        g.DrawLine(0, 0, c.Width() - 1, 0);
    });
    // A fully red 320 x 240 picture is drawn onto the canvas through canvas.Graphics(), outside
    // any paint handler.
    auto thumbnail = std::make_shared<Picture>(320, 240);
    thumbnail->Graphics().setForeColor(kRed);
    thumbnail->Graphics().FillRect(0, 0, 320, 240);
    canvas.Graphics().DrawPicture(thumbnail, 0, 0);

    struct Step {
        const char* name;
        std::function<void()> before;
        Color middle;
        Color topEdge;
    };
    // The first two steps expect red even at the top edge, so what code drew covers the handler's
    // line. After Refresh(true), the middle must no longer be red and the top edge shows the
    // handler's blue.
    const Step steps[] = {
        {"just drawn", [] {}, kRed, kRed},
        {"a repaint the platform asked for", [&] { widgetOf(canvas)->repaint(); }, kRed, kRed},
        {"after Refresh(true) from code", [&] { canvas.Refresh(true); }, Color{}, kBlue},
    };
    for (const auto& step : steps) {
        step.before();
        // grab() renders the widget at once, so each step sees its own effect without waiting for
        // the event loop.
        const QImage image = widgetOf(canvas)->grab().toImage();
        ASSERT_EQ(image.size(), QSize(320, 240)) << step.name;
        const Color middle = pixelOf(image, 160, 120);
        // Color{} marks "anything but red", because after the refresh only the absence of the
        // drawn picture is pinned down, not the colour that replaces it.
        if (step.middle == Color{}) {
            EXPECT_NE(middle, kRed) << step.name;
        } else {
            EXPECT_EQ(middle, step.middle) << step.name;
        }
        EXPECT_EQ(pixelOf(image, 100, 0), step.topEdge) << step.name;
    }
}

// Point (5, 5) lies inside the handler's 10 x 10 blue square, and (100, 100) lies outside it,
// where only the green backdrop shows.
TEST_F(DrawingTest, BackdropLiesUnderWhatThePaintHandlerDraws) {
    auto window = DefaultInstance<CanvasWindow>();
    auto backdrop = std::make_shared<Picture>(320, 240);
    backdrop->Graphics().setForeColor(kGreen);
    backdrop->Graphics().FillRect(0, 0, 320, 240);
    window->canvas().setBackdrop(backdrop);
    window->canvas().Paint.bind([](Canvas&, Graphics& g) {
        g.setForeColor(kBlue);
        g.FillRect(0, 0, 10, 10);
    });
    const QImage image = widgetOf(window->canvas())->grab().toImage();
    EXPECT_EQ(pixelOf(image, 5, 5), kBlue);
    EXPECT_EQ(pixelOf(image, 100, 100), kGreen);
    // Passing nullptr removes the backdrop, and Backdrop() then returns null.
    window->canvas().setBackdrop(nullptr);
    EXPECT_EQ(window->canvas().Backdrop(), nullptr);
}

// grab() runs the throwing handler synchronously. No MsgBox call may appear before grab returns;
// one must then appear later, and its text must carry the exception's message.
TEST_F(DrawingTest, ExceptionInAPaintHandlerIsReportedAfterThePaint) {
    auto window = DefaultInstance<CanvasWindow>();
    window->canvas().Paint.bind([](Canvas&, Graphics&) { throw EndException("paint failed"); });
    widgetOf(window->canvas())->grab();
    EXPECT_TRUE(desktop->callsOf("MsgBox").empty()) << "no modal box inside a paint";
    ASSERT_TRUE(awaitCondition([&] { return !desktop->callsOf("MsgBox").empty(); }));
    EXPECT_NE(desktop->callsOf("MsgBox")[0].text.find("paint failed"), std::string::npos);
    // Unbinding keeps later paints of this window from throwing again.
    window->canvas().Paint.unbind();
}

// The source is 2 x 2, with a red left column and a blue right column. The arguments after the
// destination rectangle are sourceX, sourceY, sourceWidth and sourceHeight. With sourceX 1 and
// sourceWidth 1, only the blue column is stretched across all 320 x 240, so both corners are blue.
TEST_F(DrawingTest, DrawPictureScalesTheSourcePartToTheDestination) {
    auto source = std::make_shared<Picture>(2, 2);
    source->Graphics().setForeColor(kRed);
    source->Graphics().FillRect(0, 0, 1, 2);
    source->Graphics().setForeColor(kBlue);
    source->Graphics().FillRect(1, 0, 1, 2);

    struct Case {
        const char* name;
        int sourceX, sourceWidth;
        Color left, right;
    };
    const Case cases[] = {
        {"whole source stretched", 0, 2, kRed, kBlue},
        {"left half only", 0, 1, kRed, kRed},
        {"right half only", 1, 1, kBlue, kBlue},
    };
    for (const auto& c : cases) {
        Picture thumbnail(320, 240);
        thumbnail.Graphics().DrawPicture(source, 0, 0, 320, 240, c.sourceX, 0, c.sourceWidth, 2);
        EXPECT_EQ(thumbnail.Pixel(0, 0), c.left) << c.name;
        EXPECT_EQ(thumbnail.Pixel(319, 239), c.right) << c.name;
        // Opacity 255 at the centre shows that the stretched part covers the whole destination,
        // not just a copy at its original size.
        EXPECT_EQ(thumbnail.Alpha(160, 120), 255) << c.name << ": every pixel covered";
    }
}

// DrawRect(0, 0, 10, 9) outlines columns 0 to 9 and rows 0 to 8, so (0, 4) and (9, 4) are on its
// edges. The untouched interior point (5, 4) keeps opacity 0. The line along row 9 supplies (5,
// 9).
TEST_F(DrawingTest, GraphicsOfAPictureDrawsWithItsForeColor) {
    Picture picture(10, 10);
    EXPECT_EQ(picture.Alpha(5, 5), 0) << "a blank picture is transparent";
    Graphics& g = picture.Graphics();
    EXPECT_EQ(g.Width(), 10);
    EXPECT_EQ(g.Height(), 10);
    g.setForeColor(kBlue);
    g.DrawLine(0, 9, 9, 9);
    g.DrawRect(0, 0, 10, 9);
    EXPECT_EQ(g.ForeColor(), kBlue);
    EXPECT_EQ(picture.Pixel(5, 9), kBlue);
    EXPECT_EQ(picture.Pixel(0, 4), kBlue);
    EXPECT_EQ(picture.Pixel(9, 4), kBlue);
    EXPECT_EQ(picture.Alpha(5, 4), 0);
    EXPECT_THROW(g.DrawPicture(nullptr, 0, 0), NilObjectException);
}

// A picture of one colour, encoded in `format`.
std::string filledBytes(int width, int height, const char* format) {
    // Filled opaque red in a format with alpha, so the decoded Pixel(1, 1) compares equal to kRed.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return encodedBytes(image, format);
}

std::string pngBytes(int width, int height) {
    return filledBytes(width, height, "PNG");
}

// Only JPEG and PNG are read: every other format has a decoder of its own to trust.
TEST_F(DrawingTest, FromDataDecodesPicturesAndRefusesOtherBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
    };
    // The BMP case decodes with the toolkit yet must be refused. The PNG carrying a tEXt chunk
    // still decodes, and the PNG cut to 20 bytes is refused.
    const Case cases[] = {
        {"a PNG", pngBytes(4, 3), true},
        {"a PNG with a text chunk",
         withChunksAfterHeader(pngBytes(4, 3), pngChunk("tEXt", std::string("Title\0red", 9))),
         true},
        {"a BMP, which the toolkit reads", filledBytes(4, 3, "BMP"), false},
        {"nothing", "", false},
        {"an error page", "<html><body>404 Not Found</body></html>", false},
        {"a cut-off PNG", pngBytes(4, 3).substr(0, 20), false},
    };
    for (const auto& c : cases) {
        auto picture = Picture::FromData(c.bytes);
        EXPECT_EQ(picture != nullptr, c.decodes) << c.name;
        if (picture) {
            EXPECT_EQ(picture->Width(), 4) << c.name;
            EXPECT_EQ(picture->Height(), 3) << c.name;
            EXPECT_EQ(picture->Pixel(1, 1), kRed) << c.name;
        }
    }
}

TEST_F(DrawingTest, OpenFromAppLoadsOnlyShippedPictures) {
    // The pictures live in a temporary folder. outside.png sits one level above the resource
    // folder, so "../outside.png" names a file that exists but lies outside it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString resources = folder.filePath("resources");
    QDir().mkpath(resources);
    auto write = [](const QString& path, const std::string& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    write(resources + "/gopro.png", pngBytes(176, 180));
    write(resources + "/broken.png", "not a picture");
    write(folder.filePath("outside.png"), pngBytes(2, 2));
    // The seam points OpenFromApp at this folder. It is reset to empty at the end of the test, so
    // later tests do not read from it.
    testing_seam::setAppResourceFolder(resources.toStdString());

    struct Case {
        const char* name;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"a shipped picture", "gopro.png", true},
        {"a missing file", "TB-connect.png", false},
        {"a file that does not decode", "broken.png", false},
        {"a name leaving the folder", "../outside.png", false},
        {"an empty name", "", false},
    };
    for (const auto& c : cases) {
        auto picture = Picture::OpenFromApp(c.file);
        EXPECT_EQ(picture != nullptr, c.loads) << c.name;
    }
    // A width of 176 shows that the file read is the one written with pngBytes(176, 180), not
    // another picture of the same name.
    EXPECT_EQ(Picture::OpenFromApp("gopro.png")->Width(), 176);
    testing_seam::setAppResourceFolder({});
}

// Whether any of Qt's image plug-ins is loaded in this process.
bool imagePluginLoaded() {
    // Reads this process's memory map, so the check works only on Linux. It is true when a mapped
    // path contains "/imageformats/", the folder Qt loads image plug-ins from. When the map cannot
    // be opened, the result is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Offered bytes of unknown format, the toolkit loads every image plug-in installed and lets each
// decoder look at them; only the JPEG decoder is ever given the camera's bytes.
TEST_F(DrawingTest, CameraBytesReachNoImagePlugInButJpegs) {
    // Once mapped, the plug-ins stay in the map, so the check cannot tell which call loaded them.
    if (imagePluginLoaded()) {
        GTEST_SKIP() << "an earlier test in this process loaded the plug-ins";
    }
    // Written by the JPEG library itself: the toolkit's writer loads the plug-ins too.
    const std::string photo = quarterJpeg(64, 48, JpegCoding::Baseline, k420);
    // Short headers of formats other than JPEG, plus the photo with its first two bytes removed,
    // which drops the JPEG start-of-image marker. Each of these must come back null.
    const std::string others[] = {
        std::string("GIF89a\x04\0\x03\0\0\0\0;", 14),
        std::string("\0\0\1\0\1\0\x04\x03\0\0\1\0\x20\0", 14),
        std::string("II*\0\x08\0\0\0", 8),
        std::string("RIFF\x1A\0\0\0WEBPVP8L\x0D\0\0\0\x2F\0\0\0", 24),
        photo.substr(2),
    };
    for (const auto& bytes : others) {
        EXPECT_EQ(Picture::FromData(bytes), nullptr);
    }
    // Decoding the real photo must succeed. Afterwards, every image plug-in line in the map must
    // be the JPEG one.
    ASSERT_NE(Picture::FromData(photo, 32, 24), nullptr);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            EXPECT_TRUE(line.contains("libqjpeg")) << line.toStdString();
        }
    }
}

// Read as a file of unknown format, a shipped picture made Qt load every image plug-in installed
// to ask each about it, at start-up.
TEST_F(DrawingTest, AShippedPictureLoadsNoImagePlugIn) {
    if (imagePluginLoaded()) {
        GTEST_SKIP() << "an earlier test in this process loaded the plug-ins";
    }
    // The pictures as shipped; drawing one here would load the plug-ins to write it.
    testing_seam::setAppResourceFolder(QT_TESTCASE_SOURCEDIR "/../resources");
    const auto picture = Picture::OpenFromApp("TB-all.png");
    testing_seam::setAppResourceFolder({});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 32);
    EXPECT_FALSE(imagePluginLoaded());
}

} // namespace

namespace {

// Whether a 320 x 240 drawing of a four-quarter photo shows each quarter in its corner.
std::string quartersOf(const Picture& drawn) {
    // The four sample points are the centres of the quadrants: for 320 x 240 they are (80, 60),
    // (240, 60), (80, 180) and (240, 180), compared in that order with kQuarterColors[0] to
    // kQuarterColors[3]. The result lists the quarters that differ and is empty when all four
    // match.
    const int w = drawn.Width();
    const int h = drawn.Height();
    const int at[4][2] = {
        {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    std::string wrong;
    for (int q = 0; q < 4; ++q) {
        if (!nearColor(drawn.Pixel(at[q][0], at[q][1]), kQuarterColors[q])) {
            wrong += " quarter " + std::to_string(q);
        }
    }
    return wrong;
}

// Decoded for a 320 x 240 draw, the 4000 x 3000 photo still reports its own size, while the image
// held inside is no larger than that draw. Pixel(3999, 2999) is given in the picture's own
// coordinates and lands in the bottom-right quarter. Pixel(4000, 0) is one past the edge and
// returns Color{}.
TEST_F(DrawingTest, APictureDecodedForASmallDrawKeepsItsOwnSize) {
    const std::string bytes = jpegBytes(4000, 3000);
    auto source = Picture::FromData(bytes, 320, 240);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Width(), 4000);
    EXPECT_EQ(source->Height(), 3000);
    const QSize held = PicturePrivate::get(source.get())->image->size();
    EXPECT_LE(held.width(), 320) << "held at what the draw needs";
    EXPECT_LE(held.height(), 240);
    EXPECT_TRUE(nearColor(source->Pixel(3999, 2999), kQuarterColors[3]));
    EXPECT_EQ(source->Pixel(4000, 0), Color{}) << "outside the picture";

    struct Case {
        const char* name;
        int sourceX, sourceWidth;
        std::string expectedWrong;
    };
    // Source parts are given in the picture's own pixels, whatever scale it is held at.
    Picture whole(320, 240);
    whole.Graphics().DrawPicture(source, 0, 0, 320, 240, 0, 0, source->Width(), source->Height());
    EXPECT_EQ(quartersOf(whole), "") << "the whole photo stretched";
    Picture rightHalf(320, 240);
    // Source x 2000 with width 2000 is the right half in full-size pixels, so the destination's
    // left edge shows quarter 1 at the top and quarter 3 at the bottom.
    rightHalf.Graphics().DrawPicture(source, 0, 0, 320, 240, 2000, 0, 2000, 3000);
    EXPECT_TRUE(nearColor(rightHalf.Pixel(10, 10), kQuarterColors[1])) << "right half only";
    EXPECT_TRUE(nearColor(rightHalf.Pixel(10, 230), kQuarterColors[3])) << "right half only";

    // Drawing into it also goes by its own pixels.
    Graphics& g = source->Graphics();
    EXPECT_EQ(g.Width(), 4000);
    g.setForeColor(kBlue);
    // FillRect(0, 1500, 4000, 1500) covers the bottom half in full-size pixels. Point (100, 2900)
    // therefore turns blue, while (100, 100) keeps quarter 0.
    g.FillRect(0, 1500, 4000, 1500);
    EXPECT_EQ(source->Pixel(100, 2900), kBlue);
    EXPECT_TRUE(nearColor(source->Pixel(100, 100), kQuarterColors[0]));
}

// A 160 x 120 photo decoded for a 320 x 240 draw is held at 160 x 120, so it is never scaled up.
TEST_F(DrawingTest, APictureSmallerThanItsDrawIsDecodedAtItsOwnSize) {
    auto source = Picture::FromData(jpegBytes(160, 120), 320, 240);
    ASSERT_TRUE(source);
    EXPECT_EQ(PicturePrivate::get(source.get())->image->size(), QSize(160, 120));
    EXPECT_EQ(source->Width(), 160);
}

// A header may claim any size: decoding what a photo's header claims once took whatever memory
// it asked for, and a progressive photo's decoder kept 2 bytes a pixel and component on top.
// Such a picture is refused before a pixel is decoded, unless the draw it is made for needs little
// enough; damaged data decodes as far as it goes, without a complaint in the log. A PNG chunk
// that claims more than the data holds was allocated whole; compressed text chunks inflated.
TEST_F(DrawingTest, HostilePicturesAreRefusedOrDecodedWithinBounds) {
    // A claimed 16000 x 12000 is refused at full size but decodes for a thumbnail, where it
    // reports the claimed size while the image held is smaller. A claimed 60000 x 60000 is refused
    // even for a thumbnail. JPEGs cut in half still decode at 640 x 480, but a JPEG cut to 40
    // bytes, a 0 x 0 header and the PNG whose chunk length exceeds its data are all refused.
    const std::string small = jpegBytes(64, 48);
    const std::string photo = jpegBytes(640, 480);
    struct Case {
        const char* name;
        std::string bytes;
        bool forThumbnail; // decoded for a 320 x 240 draw
        bool decodes;
        int width, height;
    };
    const Case cases[] = {
        {"60000 x 60000 claimed", withClaimedSize(small, 60000, 60000), false, false, 0, 0},
        {"60000 x 60000 claimed, for a thumbnail", withClaimedSize(small, 60000, 60000), true,
         false, 0, 0},
        {"16000 x 12000 claimed", withClaimedSize(small, 16000, 12000), false, false, 0, 0},
        {"16000 x 12000 claimed, for a thumbnail", withClaimedSize(small, 16000, 12000), true, true,
         16000, 12000},
        {"a JPEG cut in half", photo.substr(0, photo.size() / 2), false, true, 640, 480},
        {"a JPEG cut in half, for a thumbnail", photo.substr(0, photo.size() / 2), true, true, 640,
         480},
        {"a JPEG cut inside its header", photo.substr(0, 40), true, false, 0, 0},
        {"a zero-size header", withClaimedSize(small, 0, 0), true, false, 0, 0},
        {"progressive, 30000 x 30000 claimed, for a thumbnail",
         withClaimedSize(quarterJpeg(64, 48, JpegCoding::Progressive, k420), 30000, 30000), true,
         false, 0, 0},
        {"one scan per component, 30000 x 30000 claimed, for a thumbnail",
         withClaimedSize(quarterJpeg(64, 48, JpegCoding::ScanPerComponent, k420), 30000, 30000),
         true, false, 0, 0},
        {"progressive, 1600 x 1200", quarterJpeg(1600, 1200, JpegCoding::Progressive, k420), true,
         true, 1600, 1200},
        {"a PNG whose text chunk claims 1.6 GB", pngTextLengthLiar(), true, false, 0, 0},
        {"a PNG whose text chunks inflate to 8 MB", pngTextBomb("zTXt", 8, 1 << 20), false, true,
         16, 16},
    };
    for (const auto& c : cases) {
        auto picture =
            c.forThumbnail ? Picture::FromData(c.bytes, 320, 240) : Picture::FromData(c.bytes);
        ASSERT_EQ(picture != nullptr, c.decodes) << c.name;
        if (picture) {
            EXPECT_EQ(picture->Width(), c.width) << c.name;
            EXPECT_EQ(picture->Height(), c.height) << c.name;
            const QSize held = PicturePrivate::get(picture.get())->image->size();
            // The width is widened to std::int64_t before multiplying, so the product cannot
            // overflow int. The budget counts 4 bytes a pixel: a held 320 x 240 image needs
            // 307,200 bytes.
            EXPECT_LE(std::int64_t{held.width()} * held.height() * 4, Picture::kMaxDecodeBytes)
                << c.name;
        }
    }
    // What arrived of a photo cut short still shows.
    auto cut = Picture::FromData(photo.substr(0, photo.size() / 2), 320, 240);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(nearColor(cut->Pixel(100, 100), kQuarterColors[0]));
}

} // namespace
