#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

struct LabelPrivate;

class Label : public RectControl {
public:
    Label();
    ~Label() override;

    std::string Text() const;
    void setText(const std::string& text);
    Color TextColor() const;
    void setTextColor(Color color);
    // 0 left, 1 centre, 2 right.
    int TextAlign() const;
    void setTextAlign(int align);

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // A mouse button went down on the label; x and y are relative to the label. Returning true
    // claims the click.
    Event<bool(Label&, int x, int y)> MouseDown;
    // Raised once, when the window that holds the label has finished creating its controls,
    // before the window's own Open event.
    Event<void(Label&)> Open;

    void raiseOpenEvent() override;

private:
    std::unique_ptr<LabelPrivate> d;
};
