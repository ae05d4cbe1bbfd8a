#include "platform/ui/Picture.h"

#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>
#include <QtMath>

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

// On a high-density screen a shipped picture may come in denser copies named after Qt's "@Nx"
// habit ("TB-all@2x.png" beside "TB-all.png"). The densest copy up to the screens' highest
// pixel ratio that exists is the one to read; the reader gives the image that ratio from the
// name, so it keeps the picture's size on the screen and shows all its pixels.
QStringList denserCopies(const QString& path) {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QStringList copies;
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    for (int n = qCeil(ratio); n >= 2; --n) {
        copies << file.dir().filePath(file.completeBaseName() + QStringLiteral("@%1x").arg(n) +
                                      suffix);
    }
    return copies;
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

// Sizes and positions count the picture's own pixels at a pixel ratio of 1, and screen pixels
// of a denser copy, which has more pixels than the picture is wide.
int Picture::Width() const {
    return qRound(d->image->deviceIndependentSize().width());
}

int Picture::Height() const {
    return qRound(d->image->deviceIndependentSize().height());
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
    const QString path = QDir(resourceFolder()).absoluteFilePath(toQt(fileName));
    // The picture is the named file: without it there is none, whatever copies lie beside it.
    if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    for (const QString& copy : denserCopies(path)) {
        if (QFileInfo::exists(copy)) {
            if (auto dense = Open(fromQt(copy))) {
                return dense;
            }
        }
    }
    return Open(fromQt(path));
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

namespace {
QPoint imagePixel(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return QPoint(qFloor(x * ratio), qFloor(y * ratio));
}
} // namespace

Color Picture::Pixel(int x, int y) const {
    const QPoint at = imagePixel(*d->image, x, y);
    if (x < 0 || y < 0 || !d->image->valid(at)) {
        return Color{};
    }
    return fromQt(d->image->pixelColor(at));
}

int Picture::Alpha(int x, int y) const {
    const QPoint at = imagePixel(*d->image, x, y);
    if (x < 0 || y < 0 || !d->image->valid(at)) {
        return 0;
    }
    return d->image->pixelColor(at).alpha();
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
