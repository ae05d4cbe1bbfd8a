#pragma once

// The toolkit side of a menu item; platform layer only.

#include "platform/ui/MenuItem.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

struct MenuItemPrivate {
    explicit MenuItemPrivate(MenuItem* item);
    ~MenuItemPrivate();

    static MenuItemPrivate* get(const MenuItem* item) { return item->d.get(); }

    // Brings the action up to date with the item and its children, recursively.
    void refreshTree();
    void refreshAction();
    // Every action of the tree below this item that can be chosen.
    void collectActions(std::vector<QAction*>& into) const;
    // Gives the window the actions of the application's menu bar that quit it.
    static void lendQuitTo(QWidget* window);
    // Chooses the quit item whose shortcut the key press is, if any.
    static void quitOnKey(const QKeyEvent& key);

    MenuItem* q = nullptr;
    QPointer<QAction> action;
    QPointer<QMenu> menu;
    std::vector<std::shared_ptr<MenuItem>> children;
    std::string name;
    std::string text;
    std::string shortcut;
    bool visible = true;
    bool autoEnable = true;
    bool enabled = true;
    bool ownBehaviour = false;
};
