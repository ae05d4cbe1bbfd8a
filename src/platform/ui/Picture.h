#pragma once

#include "platform/core/LayoutDescription.h"

#include <cstdint>
#include <memory>
#include <string>

class Graphics;
struct PicturePrivate;

// A picture held in memory, 32 bits per pixel.
class Picture {
public:
    // A blank, fully transparent picture of that size.
    Picture(int width, int height);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    int Width() const;
    int Height() const;

    // Draws into this picture; the same context on every call.
    ::Graphics& Graphics();

    // Decodes encoded image bytes (JPEG or PNG); nullptr when they are neither, do not decode
    // into a picture, or when decoding them would take more memory than kMaxDecodeBytes by what
    // their header claims (a header can claim any size), the decoder's own buffers and the
    // toolkit's copies counted, or more time than any photo takes (more scans, blocks or
    // segments than PictureHeader's bounds). A damaged picture that still decodes comes back as
    // the decoder makes it out (a JPEG cut short has a grey rest). The user interface is held
    // while it decodes, with the busy pointer.
    static std::shared_ptr<Picture> FromData(const std::string& bytes);
    // The same for a picture that is to be drawn whole at drawWidth x drawHeight: Width and
    // Height are the picture's own, but the pixels are held at no more than that draw needs. A
    // JPEG is decoded at a reduced scale then, which takes a fraction of the time and memory.
    static std::shared_ptr<Picture> FromData(const std::string& bytes, int drawWidth,
                                             int drawHeight);
    // Room for a 50-megapixel progressive JPEG with 4:2:2 or 4:2:0 subsampling, whose decoder
    // keeps about 190 MiB or 145 MiB of coefficients, decoded for a thumbnail.
    static constexpr std::int64_t kMaxDecodeBytes = std::int64_t{200} * 1024 * 1024;

    // Loads a picture shipped with the application, by its file name; nullptr when the file is
    // missing or does not decode.
    static std::shared_ptr<Picture> OpenFromApp(const std::string& fileName);

    // Reads and writes a file in a format chosen by the name's extension (tools and tests).
    static std::shared_ptr<Picture> Open(const std::string& path);
    bool Save(const std::string& path) const;

    // The pixel at (x, y) as #RRGGBB, and its opacity (0..255).
    Color Pixel(int x, int y) const;
    int Alpha(int x, int y) const;

private:
    friend struct PicturePrivate;
    explicit Picture(std::unique_ptr<PicturePrivate> d);

    std::unique_ptr<PicturePrivate> d;
};

namespace testing_seam {
// Where OpenFromApp looks for the shipped pictures; empty restores the default
// ("resources" next to the executable, or the bundle's Contents/Resources on macOS).
void setAppResourceFolder(std::string folder);
} // namespace testing_seam
