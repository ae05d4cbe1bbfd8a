#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

struct TextAreaPrivate;

class TextArea : public RectControl {
public:
    TextArea();
    ~TextArea() override;

    std::string Text() const;
    // Raises TextChange every time, also for a text equal to the current one, before it
    // returns.
    void setText(const std::string& text);
    bool MultiLine() const;
    void setMultiLine(bool multiLine);
    Color TextColor() const;
    void setTextColor(Color color);
    Color BackColor() const;
    void setBackColor(Color color);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    // Whether the editor shows a scroll bar when the text needs one.
    bool ScrollBarVertical() const;
    bool ScrollBarHorizontal() const;

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // The text changed, by the user or by setText.
    Event<void(TextArea&)> TextChange;

private:
    std::unique_ptr<TextAreaPrivate> d;
};
