#pragma once

#include <string>

#include "platform/core/LayoutDescription.h"

class Window;

// Base of every control a window owns, visible or not (sockets are controls too). A control
// belongs to exactly one window, is registered there under its name and ends with it.
class Control : public PropertyHost {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control() override = default;

    const std::string& Name() const { return m_name; }
    Window* window() const { return m_window; }

    // Called once, by Window::AddControl, before the control's description is applied.
    virtual void attach(Window* window, std::string name) {
        m_window = window;
        m_name = std::move(name);
    }

private:
    Window* m_window = nullptr;
    std::string m_name;
};
