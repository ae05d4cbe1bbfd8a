#pragma once

#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

struct MenuItemPrivate;

// An item of a menu, or a menu itself when it has children. The text "-" makes a separator.
class MenuItem {
public:
    MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    virtual ~MenuItem();

    std::string Name() const;
    void setName(const std::string& name);
    // An ampersand marks the mnemonic; "&&" shows one ampersand.
    std::string Text() const;
    void setText(const std::string& text);
    // "Cmd+Q" style: Cmd is the platform's command key (Control outside macOS), other parts
    // Shift, Option/Alt, Ctrl and a key name.
    std::string KeyboardShortcut() const;
    void setKeyboardShortcut(const std::string& shortcut);
    // A hidden item is not shown and takes no shortcut; a visible item inside a hidden menu
    // keeps its shortcut in every window that has its menu bar.
    bool Visible() const;
    void setVisible(bool visible);
    // Enabled whenever something handles the item: a bound Action, a child, or the item's own
    // behaviour (QuitMenuItem).
    bool AutoEnable() const;
    void setAutoEnable(bool autoEnable);
    bool Enabled() const;
    void setEnabled(bool enabled);

    void Append(std::shared_ptr<MenuItem> item);
    int Count() const;
    // nullptr for an index out of range.
    std::shared_ptr<MenuItem> Item(int index) const;
    // The direct child of that name (letter case ignored); nullptr when there is none.
    std::shared_ptr<MenuItem> Child(const std::string& name) const;
    // Like Child, searching the whole tree below this item.
    std::shared_ptr<MenuItem> Lookup(const std::string& name) const;

    // Chooses the item as the user would: runs its behaviour when it is enabled.
    void choose();

    // Returning true marks the choice handled.
    Event<bool(MenuItem&)> Action;

protected:
    // What choosing the item does when no Action handler claims it.
    virtual bool hasOwnBehaviour() const { return false; }
    virtual void runOwnBehaviour() {}

private:
    friend struct MenuItemPrivate;
    std::unique_ptr<MenuItemPrivate> d;
};

// The root of a window's or the application's menus: its children are the top-level menus.
class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;
};

// Quits the application when chosen, by itself. Its shortcut quits from every window and
// message box of the application once it is in the application's menu bar, modal ones and
// those that have no menu bar included.
class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem();
    ~QuitMenuItem() override;

protected:
    bool hasOwnBehaviour() const override { return true; }
    void runOwnBehaviour() override;
};
