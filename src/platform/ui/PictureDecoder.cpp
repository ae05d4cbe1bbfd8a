#include "platform/ui/PictureDecoderPrivate.h"

#include "platform/ui/PictureHeader.h"
#include "platform/ui/PieceDevicePrivate.h"

#include <QImageReader>
#include <QLoggingCategory>

#include <mutex>

namespace {

// The JPEG decoder reports damaged data (a file cut short, a corrupt segment) as a warning and
// still makes out what it can; the caller learns of a picture that did not decode by its result.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
void quietDecoder(QLoggingCategory* category) {
    if (previousFilter) {
        previousFilter(category);
    }
    if (qstrcmp(category->categoryName(), "qt.gui.imageio.jpeg") == 0) {
        category->setEnabled(QtWarningMsg, false);
    }
}

} // namespace

DecodedPicture decodePicture(std::string_view bytes, QSize drawSize, std::int64_t budget) {
    const PictureHeader header = PictureHeader::read(bytes);
    if (!header.isReadable()) {
        return {};
    }
    const QSize own(header.width(), header.height());
    QSize held = own;
    if (drawSize.isValid() &&
        (own.width() > drawSize.width() || own.height() > drawSize.height())) {
        held = own.boundedTo(drawSize);
    }
    // The toolkit refuses to make an image larger than its own limit, with a warning.
    const std::int64_t imageLimit = std::int64_t{QImageReader::allocationLimit()} << 20;
    if (header.decodeBytes(held.width(), held.height()) > budget ||
        (imageLimit > 0 && header.decodedImageBytes(held.width(), held.height()) > imageLimit)) {
        return {};
    }
    static std::once_flag installed;
    std::call_once(installed,
                   [] { previousFilter = QLoggingCategory::installFilter(quietDecoder); });

    PieceDevice device(header.neededBytes(bytes));
    device.open(QIODevice::ReadOnly);
    // The format as the leading bytes tell it, and only that format's decoder: left to guess,
    // the reader offers the bytes to every image plug-in installed, each a decoder of its own.
    QImageReader reader(&device, header.format() == PictureHeader::Format::Jpeg ? "jpeg" : "png");
    reader.setAutoDetectImageFormat(false);
    // Pixels as stored: a copy turned by the photo's orientation tag would be one image more.
    reader.setAutoTransform(false);
    // The budget holds for the size the decoder goes by.
    if (reader.size() != own) {
        return {};
    }
    if (held != own) {
        reader.setScaledSize(held);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    return {std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied), own};
}
