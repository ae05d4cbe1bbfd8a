/*
 * Finds the main window's menu items by name on its menu bar. A missing bar or item raises
 * NilObjectException rather than giving a null reference.
 */
#include "shell/ostrel.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/MenuItem.h"

#include <string>

MenuItem& ostrel::menuItem(std::string_view name) const {
    const auto bar = MenuBar();
    if (!bar) {
        throw NilObjectException("the window has no menu bar");
    }
    // Lookup takes a std::string, so the view is copied.
    const auto item = bar->Lookup(std::string(name));
    if (!item) {
        throw NilObjectException("no menu item " + std::string(name));
    }
    // The menu bar is the application's shared instance, which lives as long as the process.
    return *item;
}

MenuItem& ostrel::EditMenu() const {
    return menuItem("EditMenu");
}
MenuItem& ostrel::EditSelectAll() const {
    return menuItem("EditSelectAll");
}
MenuItem& ostrel::EditSeparator2() const {
    return menuItem("EditSeparator2");
}
MenuItem& ostrel::EditClear() const {
    return menuItem("EditClear");
}
MenuItem& ostrel::EditPaste() const {
    return menuItem("EditPaste");
}
MenuItem& ostrel::EditCopy() const {
    return menuItem("EditCopy");
}
MenuItem& ostrel::EditCut() const {
    return menuItem("EditCut");
}
MenuItem& ostrel::EditSeparator1() const {
    return menuItem("EditSeparator1");
}
MenuItem& ostrel::EditUndo() const {
    return menuItem("EditUndo");
}
MenuItem& ostrel::FileMenu() const {
    return menuItem("FileMenu");
}

QuitMenuItem& ostrel::FileQuit() const {
    // A plain MenuItem under this name casts to null and raises the same exception kind.
    auto* item = dynamic_cast<QuitMenuItem*>(&menuItem("FileQuit"));
    if (!item) {
        throw NilObjectException("FileQuit is not a quit item");
    }
    return *item;
}

MenuItem& ostrel::NewWindow() const {
    return menuItem("NewWindow");
}
