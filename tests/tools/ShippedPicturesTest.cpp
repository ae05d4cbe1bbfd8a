#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct PictureCase {
    const char* file;
    int width;
    int height;
};

// The file names are the ones the picture getters look for; a renamed or missing file would
// leave a toolbar button without its icon or the camera info panel without its backdrop.
const PictureCase kPictures[] = {
    {"gopro.png", 176, 180},    {"TB-connect.png", 32, 32},    {"TB-all.png", 32, 32},
    {"TB-none.png", 32, 32},    {"TB-photos.png", 32, 32},     {"TB-movies.png", 32, 32},
    {"TB-import.png", 32, 32},  {"TB-dfolder.png", 32, 32},    {"TB-settings.png", 32, 32},
    {"gopro@2x.png", 352, 360}, {"TB-connect@2x.png", 64, 64}, {"TB-settings@2x.png", 64, 64},
};

TEST(ShippedPictures, EachDecodesAtItsSizeWithTransparentCorners) {
    for (const auto& c : kPictures) {
        const QImage image(QStringLiteral(OSTREL_RESOURCES_DIR "/") + QString::fromLatin1(c.file));
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_EQ(image.width(), c.width) << c.file;
        EXPECT_EQ(image.height(), c.height) << c.file;
        EXPECT_TRUE(image.hasAlphaChannel()) << c.file;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << c.file;
    }
}

// The captions and values are drawn over the backdrop from top 16 to 128 at left 15: that band
// stays one dark tone, so white and blue text read equally well anywhere in it.
TEST(ShippedPictures, InfoPanelBackdropIsDarkAndCalmUnderTheText) {
    const QImage panel(QStringLiteral(OSTREL_RESOURCES_DIR "/gopro.png"));
    ASSERT_FALSE(panel.isNull());
    int darkest = 255;
    int lightest = 0;
    for (int y = 16; y < 128; ++y) {
        for (int x = 15; x < 165; ++x) {
            const int grey = qGray(panel.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    EXPECT_LT(lightest, 70);
    EXPECT_LT(lightest - darkest, 20);
}

} // namespace
