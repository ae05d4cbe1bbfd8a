#pragma once

#include "platform/core/Control.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutDescription.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

class MenuBar;
struct WindowPrivate;

// A top-level window. A window class derives from Window, builds itself in Layout and
// CreateControls and starts its work in Event_Open; it is reached only through its default
// instance (DefaultInstance<W>() below). Closing a window, by the close box, Close() or a
// quit, runs no code of the window class.
class Window : public PropertyHost, public std::enable_shared_from_this<Window> {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    // The content area, below the menu bar and the toolbar.
    int Width() const;
    void setWidth(int width);
    int Height() const;
    void setHeight(int height);
    // 32000 or more means no limit.
    int MinWidth() const;
    void setMinWidth(int width);
    int MinHeight() const;
    void setMinHeight(int height);
    int MaxWidth() const;
    void setMaxWidth(int width);
    int MaxHeight() const;
    void setMaxHeight(int height);
    std::string Title() const;
    void setTitle(const std::string& title);
    // 0 document window; 1, 2 and 8 dialog frames; 3 and 7 floating; others as 0.
    int Frame() const;
    void setFrame(int frame);
    // 0 left to the system, 1 and 3 centred on the front window, 2 centred on the screen.
    int Placement() const;
    void setPlacement(int placement);
    bool CloseButton() const;
    void setCloseButton(bool hasButton);
    bool Resizeable() const;
    void setResizeable(bool resizeable);
    bool MinimizeButton() const;
    void setMinimizeButton(bool hasButton);
    bool MaximizeButton() const;
    void setMaximizeButton(bool hasButton);
    bool Visible() const;
    void setVisible(bool visible);

    // The menu bar the window shows; nullptr for none.
    std::shared_ptr<::MenuBar> MenuBar() const;
    void setMenuBar(std::shared_ptr<::MenuBar> menuBar);

    void Show();
    // Shows the window modally and returns when it has closed; the event loop runs meanwhile.
    void ShowModal();
    // Closes the window; main thread only (ThreadAccessingUIException otherwise). Closing a
    // closed window does nothing.
    void Close();
    bool isClosed() const;

    // Registers a control under its name; the name must be new in the window. The control's
    // description is applied afterwards.
    Control& AddControl(std::string name, std::unique_ptr<Control> control);
    // nullptr when no control has that name.
    Control* ControlByName(std::string_view name) const;
    // The control of that name verified to be of class C; NilObjectException when there is no
    // such control or it is of another class.
    template <class C> C& ControlAs(std::string_view name) const {
        auto* control = dynamic_cast<C*>(ControlByName(name));
        if (!control) {
            throw NilObjectException("no control " + std::string(name) + " of the expected class");
        }
        return *control;
    }
    int ControlCount() const;
    Control* ControlAt(int index) const;

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // The creation sequence (main-thread check, Layout, CreateControls, the Open events of the
    // controls that have one, Event_Open, shown when Visible), run by the default instance.
    void create();

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}

private:
    friend struct WindowPrivate;
    std::unique_ptr<WindowPrivate> d;
};

// Raises ThreadAccessingUIException unless called on the user-interface thread.
void requireMainThread();

namespace window_registry {
std::shared_ptr<Window> defaultInstance(std::type_index windowClass);
// Registers the window as its class's default instance, creates it, and drops the
// registration again when the creation fails before its Open event.
void createDefaultInstance(std::type_index windowClass, const std::shared_ptr<Window>& window);
// Windows created and not yet closed.
int openWindowCount();
// Closes every open window (the quit).
void closeAll();
} // namespace window_registry

// The one open window of class W, created (layout, controls, Open) on the first reference and
// after the previous one closed. The registry keeps an open window alive; a caller's reference
// keeps a closed one alive as long as it is held.
template <class W> std::shared_ptr<W> DefaultInstance() {
    requireMainThread();
    if (auto existing = window_registry::defaultInstance(typeid(W))) {
        auto typed = std::dynamic_pointer_cast<W>(existing);
        if (!typed) {
            throw NilObjectException("default instance of another class");
        }
        return typed;
    }
    auto window = std::make_shared<W>();
    window_registry::createDefaultInstance(typeid(W), window);
    return window;
}
