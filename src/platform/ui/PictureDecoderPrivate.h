#pragma once

// Decoding encoded picture bytes within a memory budget; platform layer only.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <string_view>

struct DecodedPicture {
    QImage image;  // ARGB32 premultiplied at the held size; null when there is no picture
    QSize ownSize; // the picture's own size, as its header gives it
};

// Decodes JPEG or PNG bytes, told apart by their leading bytes, with their pixels held at no
// more than drawSize needs (an invalid drawSize: at their own size). Bytes whose header says
// that decoding them would take more than `budget` bytes are not decoded; nor are bytes that ask
// more work of the decoder than any photo does (PictureHeader's bounds), nor any other format,
// nor a header that the decoder reads otherwise than the inspection did. The decoder reads only
// the bytes that make the pixels, out of `bytes` itself.
DecodedPicture decodePicture(std::string_view bytes, QSize drawSize, std::int64_t budget);
