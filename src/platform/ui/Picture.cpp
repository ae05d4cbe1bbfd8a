#include "platform/ui/Picture.h"

#include "platform/core/UserInterfaceHold.h"
#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/PictureDecoderPrivate.h"
#include "platform/ui/PicturePrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>

#include <algorithm>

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
std::shared_ptr<Picture> decode(const std::string& bytes, QSize drawSize);

// A shipped picture is ours and named for its format, so the reader takes that format's own
// handler: asked to guess, it would first load every image plug-in installed to offer each the
// file, before the window can show.
std::shared_ptr<Picture> openShipped(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    return image.isNull() ? nullptr : fromImage(std::move(image));
}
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
    return d->size().width();
}

int Picture::Height() const {
    return d->size().height();
}

Graphics& Picture::Graphics() {
    if (!d->graphics) {
        auto context = GraphicsPrivate::onImage(d->image);
        context->ownSize = d->ownSize;
        d->graphics = std::make_unique<::Graphics>(std::move(context));
    }
    return *d->graphics;
}

std::shared_ptr<Picture> Picture::FromData(const std::string& bytes) {
    return decode(bytes, QSize());
}

std::shared_ptr<Picture> Picture::FromData(const std::string& bytes, int drawWidth,
                                           int drawHeight) {
    return decode(bytes, QSize(std::max(1, drawWidth), std::max(1, drawHeight)));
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
            if (auto dense = openShipped(copy)) {
                return dense;
            }
        }
    }
    return openShipped(path);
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
    const QPointF at = d->heldRect(QRectF(x, y, 1, 1)).topLeft();
    const QPoint held(static_cast<int>(at.x()), static_cast<int>(at.y()));
    if (x < 0 || y < 0 || !d->image->valid(held)) {
        return Color{};
    }
    return fromQt(d->image->pixelColor(held));
}

int Picture::Alpha(int x, int y) const {
    const QPointF at = d->heldRect(QRectF(x, y, 1, 1)).topLeft();
    const QPoint held(static_cast<int>(at.x()), static_cast<int>(at.y()));
    if (x < 0 || y < 0 || !d->image->valid(held)) {
        return 0;
    }
    return d->image->pixelColor(held).alpha();
}

namespace {
std::shared_ptr<Picture> fromImage(QImage image) {
    auto blank = std::make_shared<Picture>(0, 0);
    *PicturePrivate::get(blank.get())->image =
        std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return blank;
}

std::shared_ptr<Picture> decode(const std::string& bytes, QSize drawSize) {
    // Decoding a large photo holds the user interface for a moment, as a synchronous request
    // does, and the pointer says so.
    const UserInterfaceHold hold;
    DecodedPicture decoded = decodePicture(bytes, drawSize, Picture::kMaxDecodeBytes);
    if (decoded.image.isNull()) {
        return nullptr;
    }
    auto picture = fromImage(std::move(decoded.image));
    if (PicturePrivate::get(picture.get())->image->size() != decoded.ownSize) {
        PicturePrivate::get(picture.get())->ownSize = decoded.ownSize;
    }
    return picture;
}
} // namespace

namespace testing_seam {
void setAppResourceFolder(std::string folder) {
    resourceFolderOverride() = std::move(folder);
}
} // namespace testing_seam
