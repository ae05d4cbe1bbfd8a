#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

struct TextFieldPrivate;

// A one-line text entry.
class TextField : public RectControl {
public:
    TextField();
    ~TextField() override;

    std::string Text() const;
    // Raises TextChange every time, also for a text equal to the current one.
    void setText(const std::string& text);
    Color TextColor() const;
    void setTextColor(Color color);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);

    void setProperty(std::string_view name, const PropertyValue& value) override;

    Event<void(TextField&)> TextChange;

private:
    std::unique_ptr<TextFieldPrivate> d;
};
