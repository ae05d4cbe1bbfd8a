#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The first byte of each row of a PNG file's pixel data: how the row was filtered.
std::vector<int> rowFilters(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    QByteArray compressed;
    quint32 width = 0;
    quint32 height = 0;
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const auto length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IHDR") {
            width = qFromBigEndian<quint32>(bytes.constData() + at + 8);
            height = qFromBigEndian<quint32>(bytes.constData() + at + 12);
        } else if (type == "IDAT") {
            compressed += bytes.mid(at + 8, length);
        }
        at += 12 + qsizetype(length);
    }
    const quint32 stride = 1 + 4 * width; // 8-bit RGBA
    QByteArray sized(4, '\0');
    qToBigEndian(stride * height, sized.data());
    const QByteArray pixels = qUncompress(sized + compressed);
    std::vector<int> filters;
    for (quint32 row = 0; row < height && (row + 1) * stride <= quint32(pixels.size()); ++row) {
        filters.push_back(static_cast<unsigned char>(pixels[row * stride]));
    }
    return filters;
}

// The application reads these before its window can show: an unfiltered row costs the reader a
// copy, a filtered one arithmetic on every byte.
TEST(ShippedPictures, RowsAreStoredUnfiltered) {
    for (const auto& c : kPictures) {
        const auto filters =
            rowFilters(QStringLiteral(OSTREL_RESOURCES_DIR "/") + QString::fromLatin1(c.file));
        ASSERT_EQ(filters.size(), std::size_t(c.height)) << c.file;
        EXPECT_EQ(std::count(filters.begin(), filters.end(), 0), c.height) << c.file;
    }
}

} // namespace
