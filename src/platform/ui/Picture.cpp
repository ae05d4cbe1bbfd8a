#include "platform/ui/Picture.h"

#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

using namespace ui_support;

namespace {
std::string& resourceFolderOverride() {
    static std::string folder;
    return folder;
}

QString resourceFolder() {
    if (!resourceFolderOverride().empty()) {
        return toQt(resourceFolderOverride());
    }
    const QDir executableFolder(QCoreApplication::applicationDirPath());
#ifdef Q_OS_MACOS
    // Inside a bundle the executable is Contents/MacOS/ostrel.
    const QString bundled = executableFolder.absoluteFilePath(QStringLiteral("../Resources"));
    if (QFileInfo(bundled).isDir()) {
        return bundled;
    }
#endif
    return executableFolder.absoluteFilePath(QStringLiteral("resources"));
}

std::shared_ptr<Picture> fromImage(QImage image);
} // namespace

Picture::Picture(int width, int height)
    : d(std::make_unique<PicturePrivate>()) {
    d->image = std::make_shared<QImage>(std::max(0, width), std::max(0, height),
                                        QImage::Format_ARGB32_Premultiplied);
    d->image->fill(Qt::transparent);
}

Picture::Picture(std::unique_ptr<PicturePrivate> data)
    : d(std::move(data)) {}

Picture::~Picture() = default;

int Picture::Width() const {
    return d->image->width();
}

int Picture::Height() const {
    return d->image->height();
}

Graphics& Picture::Graphics() {
    if (!d->graphics) {
        d->graphics = std::make_unique<::Graphics>(GraphicsPrivate::onImage(d->image));
    }
    return *d->graphics;
}

std::shared_ptr<Picture> Picture::FromData(const std::string& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
        return nullptr;
    }
    return fromImage(std::move(image));
}

std::shared_ptr<Picture> Picture::OpenFromApp(const std::string& fileName) {
    // Only a plain file name: the shipped pictures lie in one folder.
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName == "..") {
        return nullptr;
    }
    return Open(fromQt(QDir(resourceFolder()).absoluteFilePath(toQt(fileName))));
}

std::shared_ptr<Picture> Picture::Open(const std::string& path) {
    QImageReader reader(toQt(path));
    QImage image = reader.read();
    if (image.isNull()) {
        return nullptr;
    }
    return fromImage(std::move(image));
}

bool Picture::Save(const std::string& path) const {
    return d->image->save(toQt(path));
}

Color Picture::Pixel(int x, int y) const {
    if (!d->image->valid(x, y)) {
        return Color{};
    }
    return fromQt(d->image->pixelColor(x, y));
}

int Picture::Alpha(int x, int y) const {
    if (!d->image->valid(x, y)) {
        return 0;
    }
    return d->image->pixelColor(x, y).alpha();
}

namespace {
std::shared_ptr<Picture> fromImage(QImage image) {
    auto blank = std::make_shared<Picture>(0, 0);
    *PicturePrivate::get(blank.get())->image =
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return blank;
}
} // namespace

namespace testing_seam {
void setAppResourceFolder(std::string folder) {
    resourceFolderOverride() = std::move(folder);
}
} // namespace testing_seam
