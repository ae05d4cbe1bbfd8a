/*
 * Builds the shared application menu bar: a File menu with New Window and Quit, and an Edit menu
 * with the usual editing commands. Every item comes from one helper that names it, turns on
 * auto-enable, and sets its text, its visibility and an optional shortcut. The single instance
 * lives in a function-local static and is built on the first call to instance().
 */
#include "shell/MainMenuBar.h"

#include "platform/core/Exceptions.h"

#include <string>

namespace {
std::shared_ptr<MainMenuBar>& implicitInstance() {
    static std::shared_ptr<MainMenuBar> menuBar;
    return menuBar;
}

// Item picks the class that is created, so Quit can be a QuitMenuItem while the caller still
// receives the common MenuItem pointer. A null shortcut leaves the item without one.
template <class Item>
std::shared_ptr<MenuItem> makeItem(const std::string& name, const std::string& text, bool visible,
                                   const char* shortcut) {
    auto item = std::make_shared<Item>();
    item->setName(name);
    item->setAutoEnable(true);
    item->setText(text);
    item->setVisible(visible);
    if (shortcut) {
        item->setKeyboardShortcut(shortcut);
    }
    return item;
}

// Throws NilObjectException instead of returning null when the bar has no child of that name, so a
// misnamed menu makes the construction fail.
MenuItem& menu(const MenuBar& bar, const std::string& name) {
    const auto found = bar.Child(name);
    if (!found) {
        throw NilObjectException("menu " + name + " is not on the menu bar");
    }
    return *found;
}
} // namespace

MainMenuBar::MainMenuBar() {
    Constructor();
}

std::shared_ptr<MainMenuBar> MainMenuBar::instance() {
    auto& stored = implicitInstance();
    if (!stored) {
        // Kept only once fully built: a build that throws leaves nothing behind, and the next
        // call starts again.
        auto built = std::make_shared<MainMenuBar>();
        stored = std::move(built);
    }
    return stored;
}

void MainMenuBar::Constructor() {
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0() {
    Append(makeItem<MenuItem>("FileMenu", "&File", false, nullptr));
    // Each item goes to the menu found by name afresh, as the items are attached one by one.
    menu(*this, "FileMenu").Append(makeItem<MenuItem>("NewWindow", "New Window", false, "Cmd+N"));
    menu(*this, "FileMenu").Append(makeItem<QuitMenuItem>("FileQuit", "&Quit", true, "Cmd+Q"));
}

void MainMenuBar::Untitled1() {
    Append(makeItem<MenuItem>("EditMenu", "&Edit", false, nullptr));
    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
    } items[] = {
        {"EditUndo", "&Undo", "Cmd+Z"},   {"EditSeparator1", "-", nullptr},
        {"EditCut", "Cu&t", "Cmd+X"},     {"EditCopy", "&Copy", "Cmd+C"},
        {"EditPaste", "&Paste", "Cmd+V"}, {"EditClear", "&Delete", nullptr},
        {"EditSeparator2", "-", nullptr}, {"EditSelectAll", "Select &All", "Cmd+A"},
    };
    for (const auto& item : items) {
        menu(*this, "EditMenu")
            .Append(makeItem<MenuItem>(item.name, item.text, true, item.shortcut));
    }
}
