#include "SampleMedia.h"

#include "SampleMovie.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// 21-May-2013 23:30:00 UTC, then a minute per file.
constexpr std::time_t kFirstDate = 1369179000;

bool stamp(const fs::path& file, int index) {
    const timespec when{kFirstDate + 60 * index, 0};
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

bool writePicture(const fs::path& file, int width, int height, QColor tint, int quality,
                  int index) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, tint.lighter(160));
    sky.setColorAt(1, tint.darker(140));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(10, height / 8));
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter,
                     QString::fromStdString(file.filename().string()));
    painter.end();
    return image.save(QString::fromStdString(file.string()), "JPG", quality) && stamp(file, index);
}

// Not a playable video: a recognisable header and filler, so sizes and downloads can be checked.
bool writePlaceholder(const fs::path& file, std::size_t size, int index) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        using namespace std::string_literals;
        std::string content =
            "\0\0\0\x18"s + "ftypmp42 placeholder for " + file.filename().string();
        content.resize(size, '\x5a');
        out << content;
        if (!out) {
            return false;
        }
    }
    return stamp(file, index);
}
// A low-resolution copy as the camera makes it: 432 x 240, playable, here three seconds long.
bool writeLowResolutionCopy(const fs::path& file, int index) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << sampleMovie(432, 240, 30, 10);
        if (!out) {
            return false;
        }
    }
    return stamp(file, index);
}
} // namespace

bool writeSampleMedia(const fs::path& dcim) {
    std::error_code error;
    const fs::path first = dcim / "100GOPRO";
    const fs::path second = dcim / "101GOPRO";
    fs::create_directories(first, error);
    fs::create_directories(second, error);
    const QColor blue(40, 90, 160);
    const QColor green(50, 130, 70);
    const QColor orange(200, 120, 40);
    const bool ok = writePicture(first / "GOPR0001.JPG", 4000, 3000, blue, 10, 0) &&
                    writePicture(first / "GOPR0002.JPG", 1280, 960, green, 40, 1) &&
                    writePicture(first / "G0010003.JPG", 640, 480, orange, 40, 2) &&
                    writePlaceholder(first / "GOPR0004.MP4", 180 * 1024, 3) &&
                    writePicture(first / "GOPR0004.THM", 160, 120, orange, 70, 3) &&
                    writeLowResolutionCopy(first / "GOPR0004.LRV", 3) &&
                    writePlaceholder(first / "GP010004.MP4", 120 * 1024, 4) &&
                    writePlaceholder(first / "GOPR0005.MP4", 60 * 1024, 5) &&
                    writePicture(first / "GOPR0005.THM", 160, 120, blue, 70, 5) &&
                    writePicture(second / "GOPR0010.JPG", 1280, 960, orange, 40, 10) &&
                    writePlaceholder(second / "GOPR0011.MP4", 90 * 1024, 11) &&
                    writePicture(second / "GOPR0011.THM", 160, 120, green, 70, 11) &&
                    writeLowResolutionCopy(second / "GOPR0011.LRV", 11);
    if (!ok) {
        std::cerr << "camera-sim: could not write the sample media into " << dcim << "\n";
    }
    return ok;
}
