#pragma once

#include "platform/core/LayoutDescription.h"

#include <memory>
#include <string>

class Picture;
struct GraphicsPrivate;

// A drawing context: onto a picture, straight onto a canvas, or onto the surface that a paint
// event hands over. Coordinates are pixels from the top-left corner of what it draws on.
class Graphics {
public:
    explicit Graphics(std::unique_ptr<GraphicsPrivate> d);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    Color ForeColor() const;
    void setForeColor(Color color);

    int Width() const;
    int Height() const;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawString(const std::string& text, int x, int y);

    // Draws the whole picture at its own size. A null picture raises NilObjectException.
    void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y);
    // Draws the source part of the picture scaled to the destination size.
    void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int destWidth,
                     int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight);

private:
    friend struct GraphicsPrivate;
    std::unique_ptr<GraphicsPrivate> d;
};
