#pragma once

// Window classes and description helpers shared by the user-interface layer's tests.

#include "support/ToolkitSide.h"

#include "platform/core/LayoutDescription.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

inline WindowPrivate* windowSide(const Window& window) {
    return WindowPrivate::get(&window);
}

inline std::string buildDescription(const std::function<void(DescriptionWriter&)>& build) {
    DescriptionWriter writer;
    build(writer);
    return writer.bytes();
}

// The window part of a description, as every window of the system has it.
inline void windowRecords(DescriptionWriter& d, int width, int height, const std::string& title) {
    d.integer("Width", width)
        .integer("Height", height)
        .integer("MinWidth", 64)
        .integer("MinHeight", 64)
        .integer("MaxWidth", 32000)
        .integer("MaxHeight", 32000)
        .integer("Frame", 0)
        .string("Title", title)
        .boolean("CloseButton", true)
        .boolean("Resizeable", true)
        .boolean("MaximizeButton", true)
        .boolean("MinimizeButton", true)
        .boolean("FullScreenButton", false)
        .boolean("Composite", false)
        .integer("MacProcID", 0)
        .integer("Placement", 0)
        .boolean("Visible", true)
        .boolean("LiveResize", true)
        .boolean("FullScreen", false)
        .boolean("MenuBarVisible", true)
        .boolean("HasBackColor", false)
        .color("BackColor", 0xFFFFFF);
}

inline void placeRecords(DescriptionWriter& d, int left, int top, int width, int height) {
    d.integer("Left", left).integer("Top", top).integer("Width", width).integer("Height", height);
}

// A window with one label, counting its Open events.
class CountingWindow : public Window {
public:
    static inline int opens = 0;
    static inline int created = 0;

    CountingWindow() { ++created; }
    Label& caption() const { return ControlAs<Label>("caption"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Counting");
        }));
    }
    void CreateControls() override {
        AddControl("caption", std::make_unique<Label>());
        SetProperties(ControlAs<Label>("caption"), buildDescription([](DescriptionWriter& d) {
                          d.string("Name", "caption");
                          placeRecords(d, 10, 10, 200, 20);
                          d.string("Text", "from the layout");
                      }));
    }
    void Event_Open() override { ++opens; }
};

// The application's menu bar as far as quitting goes: a hidden File menu with its Quit item.
inline std::shared_ptr<MenuBar> quitMenuBar() {
    auto bar = std::make_shared<MenuBar>();
    auto file = std::make_shared<MenuItem>();
    file->setName("FileMenu");
    file->setText("&File");
    file->setVisible(false);
    auto quit = std::make_shared<QuitMenuItem>();
    quit->setName("FileQuit");
    quit->setText("&Quit");
    quit->setKeyboardShortcut("Cmd+Q");
    file->Append(quit);
    bar->Append(file);
    return bar;
}

// Closes every window a test left open, so that tests do not see each other's windows.
struct CloseWindowsAfterTest {
    ~CloseWindowsAfterTest() { window_registry::closeAll(); }
};

// Counts the events of one type that an object receives; the application object's filter sees
// those of every object of the thread.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type)
        : m_type(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) {
            ++count;
        }
        return false;
    }

private:
    QEvent::Type m_type;
};
