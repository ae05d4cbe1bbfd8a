#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPrivate.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

struct ToolItemValues {
    const char* name;
    const char* caption;
    int style;
    bool enabled;
};

const ToolItemValues kItems[] = {
    {"connect", "Refresh", 0, true},      {"ToolItem1", "Untitled", 5, true},
    {"SelectAll", "Select All", 0, true}, {"Import", "Import", 0, false},
    {"Settings", "Settings", 0, true},
};

class ToolbarWindow : public Window {
public:
    Toolbar& toolbar() const { return ControlAs<Toolbar>("Toolbar11"); }
    std::vector<std::string> clicked;

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Toolbar");
        }));
    }
    void CreateControls() override {
        auto bar = std::make_unique<Toolbar>();
        for (const auto& values : kItems) {
            auto item = std::make_shared<ToolButton>();
            item->setName(values.name);
            item->setStyle(values.style);
            item->setEnabled(values.enabled);
            item->setCaption(values.caption);
            item->setHelpTag("");
            if (values.style == 0) {
                item->setIcon(values.name == std::string("connect")
                                  ? nullptr
                                  : std::make_shared<Picture>(16, 16));
            }
            bar->Append(item);
        }
        AddControl("Toolbar11", std::move(bar));
        SetProperties(toolbar(), buildDescription([](DescriptionWriter& d) {
                          d.string("Name", "Toolbar11")
                              .integer("Index", -2147483648LL)
                              .boolean("Visible", true)
                              .boolean("Enabled", true)
                              .string("InitialParent", "")
                              .integer("TabPanelIndex", 0);
                      }));
        toolbar().Action.bind([this](Toolbar&, ToolItem& item) { clicked.push_back(item.Name()); });
    }
};

class ToolbarMenuTest : public ::testing::Test {
protected:
    void SetUp() override { installUnhandledExceptionReport(); }
    void TearDown() override {
        window_registry::closeAll();
        testing_seam::releaseAppObject();
    }
    ScriptedDesktopScope desktop;
};

QToolButton* buttonOf(Toolbar& toolbar, int index) {
    auto* bar = static_cast<QToolBar*>(widgetOf(toolbar));
    QAction* action = bar->actions().value(index);
    return action ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

TEST_F(ToolbarMenuTest, ToolbarHoldsItsItemsInOrderInTheWindowsToolbarArea) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    ASSERT_EQ(toolbar.Count(), static_cast<int>(std::size(kItems)));
    for (int i = 0; i < toolbar.Count(); ++i) {
        EXPECT_EQ(toolbar.Item(i)->Name(), kItems[i].name) << i;
    }
    EXPECT_EQ(toolbar.Item(99), nullptr);
    auto* bar = static_cast<QToolBar*>(widgetOf(toolbar));
    EXPECT_EQ(bar->parentWidget(), windowSide(*window)->frame.data());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(window->Height(), 200) << "the toolbar takes no room from the content";
    EXPECT_EQ(windowSide(*window)->content->height(), 200);
}

TEST_F(ToolbarMenuTest, ClicksReachActionWithTheClickedItemUnlessDisabledOrASpacer) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    struct Case {
        const char* name;
        int index;
        bool fires;
    };
    const Case cases[] = {
        {"command button", 0, true},
        {"spacer", 1, false},
        {"disabled Import", 3, false},
        {"another command", 4, true},
    };
    for (const auto& c : cases) {
        window->clicked.clear();
        QToolButton* button = buttonOf(toolbar, c.index);
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            toolbar.click(toolbar.Item(c.index));
        }
        if (c.fires) {
            EXPECT_EQ(window->clicked, std::vector<std::string>{kItems[c.index].name}) << c.name;
        } else {
            EXPECT_TRUE(window->clicked.empty()) << c.name;
        }
    }
    auto import = toolbar.Item(3);
    import->setEnabled(true);
    window->clicked.clear();
    QTest::mouseClick(buttonOf(toolbar, 3), Qt::LeftButton);
    EXPECT_EQ(window->clicked, std::vector<std::string>{"Import"}) << "enabled later, it fires";
    EXPECT_TRUE(buttonOf(toolbar, 3)->isEnabled());
}

TEST_F(ToolbarMenuTest, ToolButtonsShowTheirHelpTagOrNoToolTip) {
    auto window = DefaultInstance<ToolbarWindow>();
    Toolbar& toolbar = window->toolbar();
    toolbar.Item(4)->setHelpTag("Settings");
    struct Case {
        const char* name;
        int index;
        const char* toolTip;
    };
    const Case cases[] = {
        {"empty help tag", 0, ""},
        {"help tag set after appending", 4, "Settings"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(buttonOf(toolbar, c.index), nullptr) << c.name;
        EXPECT_EQ(buttonOf(toolbar, c.index)->toolTip().toStdString(), c.toolTip) << c.name;
        EXPECT_EQ(toolbar.Item(c.index)->HelpTag(), c.toolTip) << c.name;
    }
}

class NarrowWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 200, 120, "Narrow");
        }));
    }
    void CreateControls() override {
        auto bar = std::make_unique<Toolbar>();
        for (int i = 0; i < 12; ++i) {
            auto item = std::make_shared<ToolButton>();
            item->setName("item" + std::to_string(i));
            item->setCaption("Destination Folder");
            bar->Append(item);
        }
        AddControl("Toolbar11", std::move(bar));
    }
};

// Regression: a toolbar wider than the window's content widened the whole window, and every
// control locked left and right with it.
TEST_F(ToolbarMenuTest, AToolbarWiderThanTheWindowLeavesItsWidthAlone) {
    auto window = DefaultInstance<NarrowWindow>();
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 120);
    EXPECT_EQ(windowSide(*window)->content->size(), QSize(200, 120));
}

std::shared_ptr<MenuBar> buildMenuBar() {
    auto bar = std::make_shared<MenuBar>();
    auto item = [](auto made, const char* name, const char* text, const char* shortcut,
                   bool visible) {
        made->setName(name);
        made->setAutoEnable(true);
        made->setText(text);
        made->setVisible(visible);
        if (*shortcut) {
            made->setKeyboardShortcut(shortcut);
        }
        return made;
    };
    bar->Append(item(std::make_shared<MenuItem>(), "FileMenu", "&File", "", false));
    bar->Child("FileMenu")
        ->Append(item(std::make_shared<MenuItem>(), "NewWindow", "New Window", "Cmd+N", false));
    bar->Child("FileMenu")
        ->Append(item(std::make_shared<QuitMenuItem>(), "FileQuit", "&Quit", "Cmd+Q", true));
    bar->Append(item(std::make_shared<MenuItem>(), "EditMenu", "&Edit", "", false));
    bar->Child("EditMenu")
        ->Append(item(std::make_shared<MenuItem>(), "EditUndo", "&Undo", "Cmd+Z", true));
    bar->Child("EditMenu")
        ->Append(item(std::make_shared<MenuItem>(), "EditSeparator1", "-", "", true));
    return bar;
}

TEST_F(ToolbarMenuTest, ChildFindsDirectChildrenByName) {
    auto bar = buildMenuBar();
    struct Case {
        const char* name;
        std::shared_ptr<MenuItem> found;
        const char* expected; // nullptr: none
    };
    const Case cases[] = {
        {"top-level menu", bar->Child("FileMenu"), "FileMenu"},
        {"letter case ignored", bar->Child("editmenu"), "EditMenu"},
        {"item of a menu", bar->Child("FileMenu")->Child("FileQuit"), "FileQuit"},
        {"an item is no child of the bar", bar->Child("FileQuit"), nullptr},
        {"unknown name", bar->Child("HelpMenu"), nullptr},
        {"lookup through the tree", bar->Lookup("EditUndo"), "EditUndo"},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            ASSERT_NE(c.found, nullptr) << c.name;
            EXPECT_EQ(c.found->Name(), c.expected) << c.name;
        } else {
            EXPECT_EQ(c.found, nullptr) << c.name;
        }
    }
    EXPECT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Child("FileMenu")->Item(1)->Text(), "&Quit");
    EXPECT_TRUE(bar->Lookup("FileQuit")->Enabled());
    EXPECT_FALSE(bar->Lookup("EditUndo")->Enabled()) << "nothing handles it";
}

TEST_F(ToolbarMenuTest, QuitMenuItemQuitsByItself) {
    auto bar = buildMenuBar();
    EXPECT_EQ(execUntilQuit([&] { bar->Lookup("FileQuit")->choose(); }), 0);
}

TEST_F(ToolbarMenuTest, QuitShortcutWorksWhileItsMenuIsHidden) {
    auto window = DefaultInstance<ToolbarWindow>();
    auto bar = buildMenuBar();
    window->setMenuBar(bar);
    EXPECT_EQ(window->MenuBar(), bar);
    WindowFrame* frame = windowSide(*window)->frame;
    EXPECT_FALSE(frame->menuBar()->isVisible()) << "both menus are hidden";
    EXPECT_EQ(window->Height(), 200);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_EQ(execUntilQuit([&] { QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier); }), 0);
}

} // namespace
