#pragma once

#include "platform/core/Control.h"

#include <memory>
#include <string>

struct RectControlPrivate;

// Base of every control that occupies a rectangle of its window. Left and Top are window
// coordinates, also for a control that lies inside another one (InitialParent). A hidden
// control keeps working: its text, rows and events behave as when it is shown.
class RectControl : public Control {
public:
    ~RectControl() override;

    int Left() const;
    void setLeft(int left);
    int Top() const;
    void setTop(int top);
    int Width() const;
    void setWidth(int width);
    int Height() const;
    void setHeight(int height);

    // Anchoring: a locked edge keeps its distance to the same edge of the window when the
    // window is resized; locked on opposite edges, the control stretches.
    bool LockLeft() const;
    void setLockLeft(bool lock);
    bool LockTop() const;
    void setLockTop(bool lock);
    bool LockRight() const;
    void setLockRight(bool lock);
    bool LockBottom() const;
    void setLockBottom(bool lock);

    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    std::string HelpTag() const;
    void setHelpTag(const std::string& helpTag);
    int TabIndex() const;
    void setTabIndex(int tabIndex);
    int TabPanelIndex() const;
    void setTabPanelIndex(int tabPanelIndex);
    // The name of the containing control, "" for the window. The container must exist.
    std::string InitialParent() const;
    void setInitialParent(const std::string& parentName);

    // Repaints the control; from code also forgets what was drawn straight onto it.
    virtual void Refresh(bool eraseBackground = true);

    void attach(Window* window, std::string name) override;
    void setProperty(std::string_view name, const PropertyValue& value) override;

    // Raises the control's Open event, if it has one (the window, once its controls exist).
    virtual void raiseOpenEvent() {}

protected:
    explicit RectControl(std::unique_ptr<RectControlPrivate> d);
    // The toolkit widget, nullptr once it is gone; defined in RectControlPrivate.h, so only the
    // platform's own controls can call it.
    auto widget() const;
    // False for a control that the window places itself (the toolbar).
    virtual bool placedInContent() const { return true; }
    // Whether a control inside this one on that page (TabPanelIndex) is shown.
    virtual bool showsPage(int page) const;

private:
    friend struct RectControlPrivate;
    std::unique_ptr<RectControlPrivate> d;
};
