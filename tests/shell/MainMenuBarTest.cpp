/*
 * Checks the shared main menu bar. MainMenuBar::instance must hand back one object on every call.
 * That object must hold a File menu and an Edit menu whose children appear in a fixed order. Each
 * row of kMenus must match the found item's text, shortcut, visibility, auto-enable flag and
 * whether it is a QuitMenuItem. childNames turns a menu into its child names by index, so the
 * order can be compared.
 */
#include "shell/MainMenuBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MenuCase {
    const char* placedIn; // "" for the menu bar itself
    const char* name;
    // True only for the row whose item must be a QuitMenuItem; every other row must fail that
    // cast.
    bool quitItem;
    const char* text;
    const char* shortcut;
    bool visible;
};

// Both top-level menus are hidden and every item but NewWindow is visible; separator rows carry
// the text "-" and no shortcut. Rows are looked up by name, so their order here does not matter.
const MenuCase kMenus[] = {
    {"", "FileMenu", false, "&File", "", false},
    {"FileMenu", "NewWindow", false, "New Window", "Cmd+N", false},
    {"FileMenu", "FileQuit", true, "&Quit", "Cmd+Q", true},
    {"", "EditMenu", false, "&Edit", "", false},
    {"EditMenu", "EditUndo", false, "&Undo", "Cmd+Z", true},
    {"EditMenu", "EditSeparator1", false, "-", "", true},
    {"EditMenu", "EditCut", false, "Cu&t", "Cmd+X", true},
    {"EditMenu", "EditCopy", false, "&Copy", "Cmd+C", true},
    {"EditMenu", "EditPaste", false, "&Paste", "Cmd+V", true},
    {"EditMenu", "EditClear", false, "&Delete", "", true},
    {"EditMenu", "EditSeparator2", false, "-", "", true},
    {"EditMenu", "EditSelectAll", false, "Select &All", "Cmd+A", true},
};

// Reads children by index from 0 to Count()-1, so the vector keeps the menu's own order; a menu
// with no children yields an empty vector.
std::vector<std::string> childNames(const MenuItem& menu) {
    std::vector<std::string> names;
    for (int i = 0; i < menu.Count(); ++i) {
        names.push_back(menu.Item(i)->Name());
    }
    return names;
}

TEST(MainMenuBar, EveryCallReturnsTheOneSharedInstance) {
    const auto first = MainMenuBar::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MainMenuBar::instance(), first);
}

TEST(MainMenuBar, HoldsTwoHiddenMenusWithTheirItemsInBuildOrder) {
    const auto bar = MainMenuBar::instance();
    EXPECT_EQ(childNames(*bar), (std::vector<std::string>{"FileMenu", "EditMenu"}));
    EXPECT_EQ(childNames(*bar->Child("FileMenu")),
              (std::vector<std::string>{"NewWindow", "FileQuit"}));
    EXPECT_EQ(
        childNames(*bar->Child("EditMenu")),
        (std::vector<std::string>{"EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste",
                                  "EditClear", "EditSeparator2", "EditSelectAll"}));
}

TEST(MainMenuBar, EachItemHasItsTextShortcutVisibilityAndClass) {
    const auto bar = MainMenuBar::instance();
    for (const auto& c : kMenus) {
        // An empty placedIn has a zero first character, so the item is looked up on the bar
        // itself; otherwise its parent menu is found by name first.
        const auto parent = *c.placedIn ? bar->Child(c.placedIn) : bar;
        ASSERT_NE(parent, nullptr) << c.name;
        const auto item = parent->Child(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Name(), c.name);
        EXPECT_EQ(item->Text(), c.text) << c.name;
        EXPECT_EQ(item->KeyboardShortcut(), c.shortcut) << c.name;
        EXPECT_EQ(item->Visible(), c.visible) << c.name;
        EXPECT_TRUE(item->AutoEnable()) << c.name;
        EXPECT_EQ(dynamic_cast<QuitMenuItem*>(item.get()) != nullptr, c.quitItem) << c.name;
    }
}

} // namespace
