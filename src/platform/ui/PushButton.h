#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

struct PushButtonPrivate;

class PushButton : public RectControl {
public:
    PushButton();
    ~PushButton() override;

    // A doubled ampersand shows as one; a single one marks the mnemonic.
    std::string Caption() const;
    void setCaption(const std::string& caption);
    // The window's default button (answers Return) and cancel button (answers Escape).
    bool Default() const;
    void setDefault(bool isDefault);
    bool Cancel() const;
    void setCancel(bool isCancel);

    // Clicks the button as the user would (no effect when disabled).
    void Push();

    void setProperty(std::string_view name, const PropertyValue& value) override;

    Event<void(PushButton&)> Action;

private:
    std::unique_ptr<PushButtonPrivate> d;
};
