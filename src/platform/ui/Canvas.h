#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <memory>

class Graphics;
class Picture;
struct CanvasPrivate;

// A drawing area. Each repaint draws the backdrop, then what the Paint handler draws, then
// what was drawn straight onto the canvas through Graphics(), which stays until the next
// Refresh from code.
class Canvas : public RectControl {
public:
    Canvas();
    ~Canvas() override;

    std::shared_ptr<Picture> Backdrop() const;
    // nullptr removes the backdrop.
    void setBackdrop(std::shared_ptr<Picture> picture);

    // Draws straight onto the canvas: shows without a Refresh.
    ::Graphics& Graphics();

    // Forgets what was drawn through Graphics() and repaints.
    void Refresh(bool eraseBackground = true) override;

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // Raised on every repaint, with a context covering the canvas.
    Event<void(Canvas&, ::Graphics&)> Paint;
    Event<bool(Canvas&, int x, int y)> MouseDown;

private:
    std::unique_ptr<CanvasPrivate> d;
};
