#include "SampleMedia.h"

#include "SampleMovie.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file of the sample camera: what it is, and the moment the camera recorded it.
struct SampleFile {
    enum Kind { Photo, Video, Thumbnail, LowResolution };
    const char* folder;
    const char* name;
    Kind kind;
    std::time_t taken; // seconds since 1970 UTC
    int width = 0;     // photos and thumbnails
    int height = 0;
    std::uint64_t size = 0; // videos
    QColor tint = {};
};

// A year of a camera's life, from a summer to the next spring: photos at the camera's full
// 12 megapixels (4000 x 3000), a burst frame, videos of a few hundred MB with their thumbnail
// and low-resolution copy, a chapter that continues a video, a video without its copy, and a
// second media folder. The camera writes a thumbnail for every video, a chapter's included, and
// a low-resolution copy of each chapter when it makes one of the first: a video without its
// thumbnail is no camera's, and clicking it shows the connection message.
const std::vector<SampleFile>& sampleFiles() {
    const QColor blue(40, 90, 160);
    const QColor green(50, 130, 70);
    const QColor orange(200, 120, 40);
    static const std::vector<SampleFile> files = {
        {"100GOPRO", "GOPR0001.JPG", SampleFile::Photo, 1686996764, 4000, 3000, 0, blue},
        {"100GOPRO", "GOPR0002.JPG", SampleFile::Photo, 1691080802, 4000, 3000, 0, green},
        {"100GOPRO", "G0010003.JPG", SampleFile::Photo, 1695107131, 4000, 3000, 0, orange},
        {"100GOPRO", "GOPR0004.MP4", SampleFile::Video, 1699881730, 0, 0, 412'330'176, {}},
        {"100GOPRO", "GOPR0004.THM", SampleFile::Thumbnail, 1699881730, 160, 120, 0, orange},
        {"100GOPRO", "GOPR0004.LRV", SampleFile::LowResolution, 1699881730, 0, 0, 0, {}},
        {"100GOPRO", "GP010004.MP4", SampleFile::Video, 1699882495, 0, 0, 183'502'848, {}},
        {"100GOPRO", "GP010004.THM", SampleFile::Thumbnail, 1699882495, 160, 120, 0, orange},
        {"100GOPRO", "GP010004.LRV", SampleFile::LowResolution, 1699882495, 0, 0, 0, {}},
        {"100GOPRO", "GOPR0005.MP4", SampleFile::Video, 1706281399, 0, 0, 62'914'560, {}},
        {"100GOPRO", "GOPR0005.THM", SampleFile::Thumbnail, 1706281399, 160, 120, 0, blue},
        {"101GOPRO", "GOPR0010.JPG", SampleFile::Photo, 1711885628, 4000, 3000, 0, orange},
        {"101GOPRO", "GOPR0011.MP4", SampleFile::Video, 1716402036, 0, 0, 241'172'480, {}},
        {"101GOPRO", "GOPR0011.THM", SampleFile::Thumbnail, 1716402036, 160, 120, 0, green},
        {"101GOPRO", "GOPR0011.LRV", SampleFile::LowResolution, 1716402036, 0, 0, 0, {}},
    };
    return files;
}

bool stamp(const fs::path& file, std::time_t taken) {
    const timespec when{taken, 0};
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

// Written last, the date tells a finished file from one a run left half-written.
bool upToDate(const fs::path& file, std::time_t taken) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && info.st_mtime == taken && info.st_size > 0;
}

// A sky, the file's name, and the fine grain of a camera's sensor, which gives the JPEG a
// camera's size (a few MB at 12 megapixels) instead of the few hundred KB of a flat picture.
bool writePicture(const fs::path& file, int width, int height, QColor tint, bool grain) {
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
    if (grain) {
        QRandomGenerator random(static_cast<quint32>(width * 31 + height));
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int shift = static_cast<int>(random.bounded(21)) - 10;
                const QRgb pixel = line[x];
                line[x] = qRgb(std::clamp(qRed(pixel) + shift, 0, 255),
                               std::clamp(qGreen(pixel) + shift, 0, 255),
                               std::clamp(qBlue(pixel) + shift, 0, 255));
            }
        }
    }
    return image.save(QString::fromStdString(file.string()), "JPG", grain ? 92 : 70);
}

// Not a playable video: a recognisable header, then zeros up to the size. The zeros are a hole
// in the file, so a video of hundreds of MB costs no disk space.
bool writePlaceholder(const fs::path& file, std::uint64_t size) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        using namespace std::string_literals;
        out << "\0\0\0\x18"s + "ftypmp42 placeholder for " + file.filename().string();
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    fs::resize_file(file, size, error);
    return !error;
}

// A low-resolution copy as the camera makes it: 432 x 240, playable, here three seconds long.
bool writeLowResolutionCopy(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << sampleMovie(432, 240, 30, 10);
    return static_cast<bool>(out);
}

bool writeFile(const fs::path& path, const SampleFile& file) {
    switch (file.kind) {
    case SampleFile::Photo:
        return writePicture(path, file.width, file.height, file.tint, true);
    case SampleFile::Thumbnail:
        return writePicture(path, file.width, file.height, file.tint, false);
    case SampleFile::Video:
        return writePlaceholder(path, file.size);
    case SampleFile::LowResolution:
        return writeLowResolutionCopy(path);
    }
    return false;
}

} // namespace

bool writeSampleMedia(const fs::path& dcim) {
    for (const SampleFile& file : sampleFiles()) {
        const fs::path folder = dcim / file.folder;
        const fs::path path = folder / file.name;
        if (upToDate(path, file.taken)) {
            continue;
        }
        std::error_code error;
        fs::create_directories(folder, error);
        if (!writeFile(path, file) || !stamp(path, file.taken)) {
            std::cerr << "camera-sim: could not write the sample media into " << dcim << "\n";
            return false;
        }
    }
    return true;
}
